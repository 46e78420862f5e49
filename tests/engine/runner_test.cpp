// The headless script runner on the small fixture library: exit codes, the
// messages of failed checks and script errors, `until`, includes and `dump`.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineTestKit.h"
#include "engine/host/ScriptRunner.h"

namespace cz::test {
namespace {

namespace fs = std::filesystem;

// Script text is run by a ScriptRunner against a live Runtime, and the tests compare the result
// code, the whole output and the number of frames that passed. The Runner fixture loads the
// library and puts "demo" on the stage once per test; its run helper then makes a new ScriptRunner
// for each script. Scripts of one test share the runtime and the clip, so frames add up from one
// to the next. The last test starts the built program as a separate process and reads its exit
// code and log.
const char* kLibrary = "tests/fixtures/library";
// Both paths are relative, so the tests have to be started from the folder that contains "tests".
const char* kWalk = "tests/fixtures/scripts/walk.txt";

// A file that cannot be opened gives an empty string, not an error, so a caller that needs the
// content has to check for that.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A fresh folder under the system's temporary one, removed afterwards.
struct TempDir {
    fs::path path;
    // The process id keeps test programs running at the same time apart. The name comes from the
    // running test, so a TempDir can be made only while a test is in progress; outside one,
    // current_test_info() is null.
    TempDir() {
        path = fs::temp_directory_path() / ("cupzoo-runner-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

class Runner : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use root without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(rt.library().loadDirectory(kLibrary)) << rt.library().errorText();
        root = onStage(rt, "demo");
        ASSERT_TRUE(root);
    }
    // Runs `script`, whose includes are found under `folder` if one is given.
    ScriptRunner::Result run(const std::string& script, const std::string& folder = "") {
        // Emptied on each call, so a test can compare the complete output of a single script.
        out.str("");
        ScriptRunner runner(rt, root, out);
        runner.setOutputDir(outDir.path.string());
        runner.setScriptFolder(folder);
        return runner.run(script);
    }
    Runtime rt;
    MovieClipPtr root;
    std::ostringstream out;
    TempDir outDir;
};

TEST_F(Runner, WalkScriptPasses) {
    std::string script = readFile(kWalk);
    // Guards against a missing file: an empty script would say nothing about the walk.
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(run(script), ScriptRunner::Passed) << out.str();
    EXPECT_EQ(out.str(), "");
}

TEST_F(Runner, FailedCheckStopsTheRunWithExpectedAndActual) {
    EXPECT_EQ(run("frames 2\n\n# a comment\nexpect root.walker.currentFrame == 9\nframes 100\n"), ScriptRunner::Failed);
    EXPECT_EQ(out.str(), "line 4: expected root.walker.currentFrame == 9, actual 3\n");
    EXPECT_EQ(rt.frameCount(), 2) << "nothing after the failed check ran";

    EXPECT_EQ(run("expect root.walker.currentLabel != idle"), ScriptRunner::Failed);
    EXPECT_EQ(out.str(), "line 1: expected root.walker.currentLabel != \"idle\", actual \"idle\"\n");
    // A missing object or property is a failed check and not a script error, because paths are
    // resolved when the command runs.
    EXPECT_EQ(run("expect root.nobody.x == 0"), ScriptRunner::Failed);
    EXPECT_EQ(out.str(), "line 1: no object at root.nobody\n");
    EXPECT_EQ(run("expect root.walker.wings == 2"), ScriptRunner::Failed);
    EXPECT_EQ(out.str(), "line 1: root.walker has no property 'wings'\n");
}

TEST_F(Runner, ScriptErrorsRunNothing) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Where a good "frames 5" comes first, the script is still refused as a whole: the frame count
    // after the loop is 0.
    const Case table[] = {
        {"frames 5\nframes abc\n", "line 2: expected a frame count\n"},
        {"frames 5\njump 3\n", "line 2: unknown command 'jump'\n"},
        {"expect root.walker.x ~ 3\n", "line 1: expected one of == != < <= > >=\n"},
        {"expect walker.x == 3\n", "line 1: a path starts with root or stage: 'walker'\n"},
        {"tap\n", "line 1: expected a point (X Y, @PATH or @PATH:center)\n"},
        {"frames 1 2\n", "line 1: unexpected '2'\n"},
        {"expect root.walker.currentLabel < \"a\"\n", "line 1: text compares only with == and !=\n"},
        {"print root.walker.x \"open\n", "line 1: unterminated quote\n"},
    };
    for (const Case& c : table) {
        EXPECT_EQ(run(c.script), ScriptRunner::ScriptError) << c.script;
        EXPECT_EQ(out.str(), c.message) << c.script;
    }
    EXPECT_EQ(rt.frameCount(), 0);
}

TEST_F(Runner, RepeatBlocksRunTheirCommandsOverAndAreBounded) {
    struct Case {
        const char* script;
        long long frames;
    };
    // In the second script each outer round runs 3 single frames and then 100 ms, which is 3 more;
    // two rounds and the last frame make 2 * 6 + 1 = 13. A count of 0 skips the block.
    const Case runs[] = {
        {"repeat 3\nframes 2\nend\n", 6},
        {"repeat 2\n  repeat 3\n    frames 1\n  end\n  ms 100\nend\nframes 1\n", 13},
        {"repeat 0\nframes 5\nend\nframes 1\n", 1},
    };
    for (const Case& c : runs) {
        // The runtime keeps counting across scripts, so each case is measured as a difference.
        long long before = rt.frameCount();
        EXPECT_EQ(run(c.script), ScriptRunner::Passed) << out.str();
        EXPECT_EQ(rt.frameCount() - before, c.frames) << c.script;
    }
    // A check that fails inside a block names its own line.
    EXPECT_EQ(run("repeat 4\nframes 1\nexpect root.walker.currentFrame < 3\nend\n"), ScriptRunner::Failed);
    // rfind with position 0 matches only at the start of the text. The actual value at the end is
    // left open, as it depends on how far the scripts above moved the walker.
    EXPECT_EQ(out.str().rfind("line 3: expected root.walker.currentFrame < 3", 0), 0u) << out.str();

    struct Fault {
        const char* script;
        const char* message;
    };
    const Fault faults[] = {
        {"frames 1\nend\n", "line 2: end without repeat\n"},
        {"repeat 2\nframes 1\nrepeat 2\nend\n", "line 1: repeat without end\n"},
        {"repeat\n", "line 1: expected a repeat count\n"},
        {"repeat -1\nend\n", "line 1: expected a repeat count\n"},
        {"repeat 2 3\nend\n", "line 1: unexpected '3'\n"},
        {"repeat 1000000\nrepeat 1000000\nframes 1\nend\nend\n", "line 4: the repeats make the script too long\n"},
    };
    long long before = rt.frameCount();
    for (const Fault& f : faults) {
        EXPECT_EQ(run(f.script), ScriptRunner::ScriptError) << f.script;
        EXPECT_EQ(out.str(), f.message) << f.script;
    }
    EXPECT_EQ(rt.frameCount(), before) << "a faulty script runs nothing";
}

TEST_F(Runner, IncludedFilesRunInPlaceAndNameTheirOwnLines) {
    TempDir scripts;
    fs::create_directories(scripts.path / "roads");
    // The temporary stream is destroyed at the end of the statement, which writes out and closes
    // the file before a script reads it.
    auto write = [&](const char* name, const char* text) { std::ofstream(scripts.path / name) << text; };
    // "step.txt" is looked up beside hop.txt in "roads", not in the folder given to the runner.
    write("roads/hop.txt", "frames 2\ninclude step.txt\n");
    write("roads/step.txt", "frames 1\n");
    write("roads/late.txt", "frames 1\nexpect root.walker.visible == false\n");
    write("roads/open.txt", "repeat 2\nframes 1\n");
    write("roads/self.txt", "include self.txt\n");
    const std::string folder = scripts.path.string();

    long long before = rt.frameCount();
    // Each round runs 2 frames from hop.txt and 1 from step.txt, so two rounds and the last frame
    // make 2 * 3 + 1 = 7.
    EXPECT_EQ(run("repeat 2\ninclude roads/hop.txt\nend\nframes 1\n", folder), ScriptRunner::Passed) << out.str();
    EXPECT_EQ(rt.frameCount() - before, 7) << "nested, relative to the file that includes, and repeated";

    EXPECT_EQ(run("frames 1\ninclude roads/late.txt\n", folder), ScriptRunner::Failed);
    EXPECT_EQ(out.str(), "line 2 of roads/late.txt: expected root.walker.visible == false, actual true\n");

    struct Fault {
        const char* script;
        std::string folder;
        const char* message;
    };
    // A bad include is reported at the line that asks for it, a fault within a file at that file's
    // own line. The "end" after open.txt does not close the block opened inside it: a block has to
    // end in the file where it starts. A file that includes itself stops at a nesting limit.
    const Fault faults[] = {
        {"include roads/step.txt\n", "", "line 1: include needs the folder of a script file\n"},
        {"frames 1\ninclude roads/none.txt\n", folder, "line 2: cannot read roads/none.txt\n"},
        {"include\n", folder, "line 1: expected a file name\n"},
        {"include roads/step.txt roads/hop.txt\n", folder, "line 1: unexpected 'roads/hop.txt'\n"},
        {"include roads/open.txt\nend\n", folder, "line 1 of roads/open.txt: repeat without end\n"},
        {"include roads/self.txt\n", folder, "line 1 of roads/self.txt: includes nested too deep\n"},
    };
    before = rt.frameCount();
    for (const Fault& f : faults) {
        EXPECT_EQ(run(f.script, f.folder), ScriptRunner::ScriptError) << f.script;
        EXPECT_EQ(out.str(), f.message) << f.script;
    }
    EXPECT_EQ(rt.frameCount(), before) << "a faulty include runs nothing";
}

TEST_F(Runner, MsRunsTheWholeFramesThatCoverIt) {
    struct Case {
        const char* script;
        long long frames;
    };
    // A frame lasts 33.33 ms here and a started frame counts in full: 33 ms fits into one, 34 ms
    // needs two. 100 ms is exactly three and must not be rounded up to four.
    const Case table[] = {{"ms 0", 0}, {"ms 1", 1}, {"ms 33", 1}, {"ms 34", 2}, {"ms 100", 3}, {"ms 1000", 30}};
    for (const Case& c : table) {
        long long before = rt.frameCount();
        EXPECT_EQ(run(c.script), ScriptRunner::Passed) << out.str();
        EXPECT_EQ(rt.frameCount() - before, c.frames) << c.script;
    }
}

// The star is built only when the walker lands: until then its path does not resolve.
TEST_F(Runner, UntilTreatsAMissingPathAsNotYet) {
    EXPECT_EQ(
        run("tap @root.walker:center\nuntil root.walker.star.visible == true 40\nprint root.walker.currentFrame\n"),
        ScriptRunner::Passed)
        << out.str();
    EXPECT_EQ(out.str(), "line 3: root.walker.currentFrame = 30\n");

    // When the limit runs out the script fails, and the message says that the path still led
    // nowhere.
    EXPECT_EQ(run("until root.walker.ghost.x == 0 5"), ScriptRunner::Failed);
    EXPECT_EQ(out.str(),
              "line 1: after 5 frames, expected root.walker.ghost.x == 0, actual (no such object or property)\n");
}

TEST_F(Runner, DumpWritesTheTreeAsJson) {
    auto walker0 = root->getChildByName("walker");
    // A clip off the tree: a clip above the walker would make a cycle that is never freed.
    auto partner = std::make_shared<MovieClip>();
    partner->setName("friend");
    // The dump writes an object held in a property as a short text with its type and name, so the
    // partner's own tree is not written out.
    walker0->props().set("partner", DisplayObjectPtr(partner));
    walker0->props().set("lost", DisplayObjectPtr());
    ASSERT_EQ(run("frames 3\ndump tree.json\n"), ScriptRunner::Passed) << out.str();
    // With exceptions turned off, bad JSON gives a discarded value, which the next line turns into
    // an ordinary test failure.
    auto j = nlohmann::json::parse(readFile((outDir.path / "tree.json").string()), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    for (const char* field : {"name", "symbol", "type", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible",
                              "currentFrame", "totalFrames", "currentLabel", "props", "bounds", "children"})
        EXPECT_TRUE(j.contains(field)) << field;
    EXPECT_EQ(j["name"], "root");
    EXPECT_EQ(j["symbol"], "demo");
    EXPECT_EQ(j["type"], "MovieClip");
    auto walker =
        std::find_if(j["children"].begin(), j["children"].end(), [](auto& k) { return k["name"] == "walker"; });
    ASSERT_NE(walker, j["children"].end());
    // The walker starts on frame 1, so three frames bring it to 4.
    EXPECT_EQ((*walker)["currentFrame"], 4);
    EXPECT_EQ((*walker)["currentLabel"], "idle");
    EXPECT_EQ((*walker)["x"], 540);
    EXPECT_EQ((*walker)["props"]["partner"], "<MovieClip friend>");
    EXPECT_TRUE((*walker)["props"]["lost"].is_null()) << "a property that holds no object";
    ASSERT_EQ((*walker)["bounds"].size(), 4u);
    EXPECT_EQ((*walker)["bounds"][0], 540 - 63);  // the dot: radius 60 and half its 6 px outline
    ASSERT_EQ((*walker)["children"].size(), 1u);
    EXPECT_EQ((*walker)["children"][0]["name"], "dot");
}

// system() returns a wait status, not the exit code itself. A program ended by a signal gives -1,
// so a crash cannot pass for one of the expected codes.
int exitCode(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RunnerBinary, ExitCodes) {
    TempDir dir;
    std::string bin = CUPZOO_BINARY;
    std::string common = " --headless --library " + std::string(kLibrary) + " --root demo --out " + dir.path.string();
    std::string log = (dir.path / "log.txt").string();
    // Output and errors both go to the log, which each command overwrites, so the log read
    // afterwards belongs to the latest run.
    EXPECT_EQ(exitCode(bin + common + " --script " + kWalk + " > " + log + " 2>&1"), 0) << readFile(log);

    std::string failing = (dir.path / "failing.txt").string();
    std::ofstream(failing) << "frames 1\nexpect root.walker.currentFrame == 7\n";
    // Code 1 stands for a check that failed; code 2 below covers faulty scripts and input that
    // cannot be loaded.
    EXPECT_EQ(exitCode(bin + common + " --script " + failing + " > " + log + " 2>&1"), 1);
    EXPECT_NE(readFile(log).find("line 2: expected root.walker.currentFrame == 7, actual 2"), std::string::npos)
        << readFile(log);

    std::string broken = (dir.path / "broken.txt").string();
    std::ofstream(broken) << "frames 1\nwiggle\n";
    EXPECT_EQ(exitCode(bin + common + " --script " + broken + " > " + log + " 2>&1"), 2);
    EXPECT_NE(readFile(log).find("line 2: unknown command 'wiggle'"), std::string::npos) << readFile(log);

    // A script file that does not exist also ends with 2, and the message has to name it.
    EXPECT_EQ(exitCode(bin + common + " --script " + (dir.path / "absent.txt").string() + " > " + log + " 2>&1"), 2);
    EXPECT_NE(readFile(log).find("absent.txt"), std::string::npos) << readFile(log);

    // A library the parser cannot even hold a number of once aborted the program.
    std::filesystem::create_directories(dir.path / "library");
    // 1e400 is beyond the largest double, about 1.8e308, so the parser reports a number overflow
    // although the text is well-formed JSON.
    std::ofstream(dir.path / "library" / "rate.json") << R"({ "frameRate": 1e400, "symbols": { "Main": {} } })";
    // Expecting 2 shows that the program caught the error and ended by itself; an abort would come
    // back as -1 or another code.
    EXPECT_EQ(exitCode(bin + " --headless --library " + (dir.path / "library").string() + " --script " + kWalk +
                       " --out " + dir.path.string() + " > " + log + " 2>&1"),
              2);
    EXPECT_NE(readFile(log).find("rate.json: not valid JSON: [json.exception.out_of_range.406] number overflow"),
              std::string::npos)
        << readFile(log);
}

}  // namespace
}  // namespace cz::test
