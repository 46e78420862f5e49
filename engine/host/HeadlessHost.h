// Runs the game without a window: a virtual clock stepping one frame at a time,
// the recording audio device and link opener, driven by a script.
#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include "HostOptions.h"
#include "ScriptRunner.h"

namespace cz {

class Runtime;
class HttpClient;
class BitmapDrawer;

struct GameHooks {
    // Registers the game's classes and routers once the runtime exists.
    std::function<void(Runtime&)> install;
    // Makes a screenshot function for the runtime, or leaves screenshots off.
    std::function<ScriptRunner::Screenshot(Runtime&, double scale)> screenshots;
    // Makes the renderer of the `profile` command, or leaves it off.
    std::function<ScriptRunner::Profiler(Runtime&)> profiler;
    // Makes the HTTP client the runtime polls, or leaves the game offline.
    std::function<std::unique_ptr<HttpClient>()> http;
    // Makes the runtime's bitmap copies of display objects, or leaves them off.
    std::function<std::unique_ptr<BitmapDrawer>()> drawer;
};

// The process exit code: 0 passed, 1 a check failed, 2 a usage, library or script error.
int runHeadless(const HostOptions& options, const GameHooks& hooks, std::ostream& out);

}  // namespace cz
