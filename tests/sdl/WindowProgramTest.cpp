// The game program with its window host: it runs a number of frames in a window
// (under Xvfb, when the machine has it) and exits cleanly, and without any display
// it says in one line how to run it instead and fails.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "AudioTestKit.h"

namespace cz {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string err;
};

std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

ProgramRun runShell(const std::string& command, const test::ScratchFolder& scratch) {
    std::string errFile = (scratch.path() / "stderr.txt").string();
    int status = std::system((command + " >/dev/null 2>" + shellQuoted(errFile)).c_str());
    ProgramRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    return r;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

const std::string kProgram =
    shellQuoted(CUPZOO_PROGRAM) + " --library " + shellQuoted(CUPZOO_TEST_LIBRARY) + " --root demo";

TEST(WindowProgram, RunsTheGivenFramesInAWindowAndExitsCleanly) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    test::ScratchFolder scratch;
    ProgramRun r =
        runShell("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a " + kProgram + " --frames 120", scratch);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("cupzoo:"), std::string::npos) << r.err;
}

TEST(WindowProgram, WithoutADisplaySaysOnceToRunHeadlessAndFails) {
    test::ScratchFolder scratch;
    ProgramRun r =
        runShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kProgram + " --frames 5", scratch);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace cz
