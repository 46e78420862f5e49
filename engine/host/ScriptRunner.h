// The headless script language: one command a line, `#` starts a comment.
// The runner parses the whole script first (a fault there is a script error,
// exit 2), then runs it against a Runtime; the first failed check ends the run
// with exit 1. Input commands are delivered at once, between frames.
// The language is described in docs/headless.md.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"

namespace cz {

class Runtime;

class ScriptRunner {
public:
    enum Result { Passed = 0, Failed = 1, ScriptError = 2 };
    // Commands of a script once its `repeat` blocks and includes are spelled out, at the most.
    static constexpr size_t kMaxCommands = 100'000;
    // Files included by included files, at the most: deeper is taken for a cycle.
    static constexpr int kMaxIncludeDepth = 8;
    // Renders the stage to a PNG file; false with a message on failure.
    using Screenshot = std::function<bool(const std::string& file, std::string& error)>;
    // For `profile`: draws the frame just run twice, as the window does (on a
    // picture kept between calls, repainting what changed) and from scratch,
    // and says how many milliseconds each took.
    struct RenderTimes {
        double kept = 0, full = 0;
    };
    using Profiler = std::function<RenderTimes()>;
    // Called after every frame the script runs.
    using FrameHook = std::function<void()>;

    ScriptRunner(Runtime& rt, std::shared_ptr<DisplayObject> root, std::ostream& out);

    void setScreenshot(Screenshot s) { screenshot_ = std::move(s); }
    void setProfiler(Profiler p) { profiler_ = std::move(p); }
    void setFrameHook(FrameHook h) { frameHook_ = std::move(h); }
    // Where relative output files (dumps, shots) go.
    void setOutputDir(std::string dir) { outDir_ = std::move(dir); }
    // The folder of the script being run, where `include` finds its files.
    // Without one, a script that includes is a script error.
    void setScriptFolder(std::string dir) { scriptFolder_ = std::move(dir); }

    Result run(const std::string& scriptText);
    // Parses the whole script without running it: Passed, or ScriptError with its message.
    Result check(const std::string& scriptText);

    struct Command;

private:
    // Parses `scriptText` onto `commands`; `file` is its name under the script
    // folder, empty for the script itself.
    Result parse(const std::string& scriptText, const std::string& file, int depth, std::vector<Command>& commands);
    Result execute(const Command& c);
    std::shared_ptr<DisplayObject> resolve(const std::vector<std::string>& path) const;
    std::string outPath(const std::string& file) const;
    void frames(long long n);
    void profile(long long n);

    Runtime& rt_;
    std::shared_ptr<DisplayObject> root_;
    std::ostream& out_;
    Screenshot screenshot_;
    Profiler profiler_;
    FrameHook frameHook_;
    std::string outDir_ = ".";
    std::string scriptFolder_;
};

// The display tree below `obj` as JSON text (one object per node, with children).
std::string dumpTree(const DisplayObject& obj);

}  // namespace cz
