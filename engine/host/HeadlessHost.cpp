/*
 * Plays a script against a runtime fitted with a seeded random source and recording audio and
 * links. The options become a RuntimeSetup that the runtime takes over, startGame puts the root
 * clip on the stage, and a ScriptRunner then runs the script and supplies the exit code. A hook
 * left empty leaves its feature off.
 */
#include "HeadlessHost.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "GameStart.h"
#include "Runtime.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/WavInfo.h"
#include "engine/net/HttpClient.h"

namespace cz {

namespace {

// A clock that advances by whole frames but waits for the wall clock to catch up.
class PacedClock : public VirtualClock {
public:
    // The due time is counted from start_, not from the last frame, so sleep errors do not add up:
    // when now() is 1000, it waits until one second after start_. If frames run late, sleep_until
    // returns at once.
    void frameTick(double frameMs) override {
        VirtualClock::frameTick(frameMs);
        auto due = start_ + std::chrono::duration<double, std::milli>(now());
        std::this_thread::sleep_until(due);
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

int runHeadless(const HostOptions& o, const GameHooks& hooks, std::ostream& out) {
    std::ifstream scriptFile(o.script);
    if (!scriptFile) {
        out << o.script << ": cannot be read\n";
        return 2;
    }
    std::stringstream script;
    script << scriptFile.rdbuf();

    std::error_code ec;
    std::filesystem::create_directories(o.outDir, ec);
    // Declared before the runtime and so destroyed after it: the audio device and the link opener
    // are given plain pointers to these streams, or nullptr when a log is not open.
    std::ofstream soundLog, linkLog;
    if (!o.soundLog.empty()) soundLog.open(o.soundLog);
    if (!o.linkLog.empty()) linkLog.open(o.linkLog);

    RuntimeSetup setup;
    setup.stageWidth = o.width;
    setup.stageHeight = o.height;
    if (o.realtime) setup.clock = std::make_unique<PacedClock>();
    setup.random = std::make_unique<SeededRandom>(o.seed);
    std::string soundDir = o.soundDir;
    auto lengths = [soundDir](const std::string& name) -> std::optional<double> {
        if (soundDir.empty()) return std::nullopt;
        return wavDurationMs(soundDir + "/" + name + ".wav");
    };
    setup.audio = std::make_unique<RecordingAudioDevice>(lengths, soundLog.is_open() ? &soundLog : nullptr);
    setup.platform = o.platform;
    if (hooks.drawer) setup.drawer = hooks.drawer();
    // Made before the runtime, so that it outlives the game's downloads.
    std::unique_ptr<HttpClient> http = hooks.http ? hooks.http() : nullptr;
    Runtime rt(std::move(setup));
    rt.setHttpClient(http.get());
    // The link log is stamped with the runtime's own clock.
    rt.setLinks(std::make_unique<RecordingLinkOpener>(linkLog.is_open() ? &linkLog : nullptr, &rt.clock()));

    auto root = startGame(rt, o, hooks, out);
    if (!root) return 2;

    ScriptRunner runner(rt, root, out);
    runner.setOutputDir(o.outDir);
    // A bare file name has an empty parent path, so "run.txt" gives "." while "tests/run.txt"
    // gives "tests".
    auto folder = std::filesystem::path(o.script).parent_path();
    runner.setScriptFolder(folder.empty() ? "." : folder.string());
    if (hooks.screenshots) runner.setScreenshot(hooks.screenshots(rt, o.shotScale));
    if (hooks.profiler) runner.setProfiler(hooks.profiler(rt));
    return runner.run(script.str());
}

}  // namespace cz
