// The one leave sequence: what happens at the tap, under the closed veil and
// around the jump, in the orders the screens ask for; a second tap during a
// leave starts nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/host/Runtime.h"
#include "game/DarkScene.h"
#include "game/Screen.h"
#include "sound/SoundPlayControl.h"
#include "tests/support/Drive.h"

namespace cz {
namespace {

// A small game for the leave tests: frame 1 holds the screen that leaves, frame 2 the one it goes
// to, and frame 3 nothing. A restart passes through the empty frame so that the old screen is
// dropped and frame 1 builds a new one.
const char* kLibrary = R"({ "symbols": {
  "root": { "items": [ { "symbol": "game", "name": "game" } ] },
  "game": { "frames": 3, "labels": { "here": 1, "there": 2, "empty": 3 },
    "layers": [ { "keys": [ { "frame": 1, "items": [ { "symbol": "leaver", "name": "screen" } ] },
                            { "frame": 2, "items": [ { "symbol": "arrival", "name": "screen" } ] },
                            { "frame": 3 } ] } ],
    "actions": { "1": ["stop"] } },
  "leaver": {}, "arrival": {}
} })";

// A screen that writes what happens to it into the test's log and leaves, when tapped, in the way
// set in `how`. The factory has to set `out` before anything is logged.
struct Leaver : Screen {
    void ready() override {
        // The number tells the screens of one run apart. No expected order contains "tick of 1",
        // so the timer of a leaving screen must fall silent from the tap on, while "tick of 2"
        // shows the new screen running after a restart.
        every(10, [this] { log("tick of " + std::to_string(number)); });
        listen(*this, "tap", [this] {
            log("tap");
            leave(how);
        });
    }
    void log(const std::string& line) { *out << line << "\n"; }
    Connection tweenForTest(DisplayObject& target, double seconds, TweenProps props) {
        return tween(target, seconds, std::move(props));
    }
    Leave how = Leave::to("there");
    std::ostream* out = nullptr;
    int number = 0;
};

// `how` receives the live screen, so that a step such as atDark() can write to its log.
struct Row {
    const char* screen;
    std::function<Leave(Leaver&)> how;
    std::vector<std::string> order;
};

// The sound log's lines as "play SOUND" and "stop CHANNEL"; the test's own
// lines as they are, a run of the same line once.
std::vector<std::string> readLog(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '{') {
            // Merging repeats keeps the expected orders independent of how many ticks fit into the
            // run. Sound lines are not merged, so a sound played twice in a row would show.
            if (out.empty() || out.back() != line) out.push_back(line);
            continue;
        }
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "play") out.push_back("play " + j["sound"].get<std::string>());
        if (j["event"] == "stop") out.push_back("stop " + j["channel"].get<std::string>());
    }
    return out;
}

TEST(LeaveSequence, RunsInTheOrderEachScreenAsksFor) {
    // The rows differ in where the music falls: with `true` as its second argument it starts after
    // the arrival, without it before the jump. Channels named in stopping() go quiet at the tap,
    // ahead of the dark.
    const Row rows[] = {
        {"title",
         [](Leaver&) { return Leave::to("there").ad(Leave::Ad::AtDark); },
         {"tap", "dark over", "arrived at 2"}},
        {"carousel card",
         [](Leaver& s) { return Leave::to("there").music("bgm2", true).atDark([&s] { s.log("at dark"); }); },
         {"tap", "dark over", "at dark", "arrived at 2", "play bgm2"}},
        {"scene back",
         [](Leaver&) {
             return Leave::to("there").stopping({"man", "warn"}).music("bgm1");
         },
         {"tap", "stop man", "stop warn", "dark over", "play bgm1", "arrived at 2"}},
        {"popup play again",
         [](Leaver& s) { return Leave::restart().ad(Leave::Ad::BeforeVeil).atDark([&s] { s.log("at dark"); }); },
         {"tap", "dark over", "at dark", "arrived at 3", "arrived at 1", "tick of 2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screen);
        // Declared before the runtime, so it outlives the audio device and the screens that write
        // to it.
        std::ostringstream log;
        RuntimeSetup setup;
        setup.audio = std::make_unique<RecordingAudioDevice>(RecordingAudioDevice::LengthLookup{}, &log);
        Runtime rt(std::move(setup));
        ASSERT_TRUE(rt.library().loadText(kLibrary, "leave.json")) << rt.library().errorText();
        int made = 0;
        rt.library().registerClass("leaver", [&] {
            auto s = std::make_shared<Leaver>();
            s->out = &log;
            s->number = ++made;
            return s;
        });
        auto root = rt.library().create("root");
        rt.stage().addChild(root);
        auto game = root->getChild<MovieClip>("game");
        for (int f = 1; f <= 3; ++f) game->addFrameScript(f, [&log, f] { log << "arrived at " << f << "\n"; });
        DarkScene::getInstanse()->listen(*DarkScene::getInstanse(), DarkEvent::DARK_OVER,
                                         [&] { log << "dark over\n"; });
        // Both channels are playing in every row, so the rows without stop lines also show that a
        // leave stops no channel unasked.
        SoundPlayControl::playSoundMethod("man", "song");
        SoundPlayControl::playSoundMethod("warn", "rain");
        auto screen = game->getChild<Leaver>("screen");
        screen->how = row.how(*screen);
        // Drops the first arrival, the two sounds above and any early ticks, so the order starts
        // at the tap.
        log.str("");

        screen->dispatchEvent("tap");
        // In the "scene back" row the stops follow the first tap, so a second one reaching the
        // handler would add another "tap" line after them.
        screen->dispatchEvent("tap");  // a second tap during the leave
        test::runFrames(rt, 40);
        EXPECT_EQ(readLog(log.str()), row.order);
        EXPECT_FALSE(screen->leaving()) << "the leave is over";
    }
}

TEST(LeaveSequence, TweensRunOnUnderTheVeilUnlessTheScreenFreezes) {
    for (bool freeze : {false, true}) {
        SCOPED_TRACE(freeze ? "freezing" : "not freezing");
        Runtime rt;
        ASSERT_TRUE(rt.library().loadText(kLibrary, "leave.json"));
        std::ostringstream log;
        rt.library().registerClass("leaver", [&] {
            auto s = std::make_shared<Leaver>();
            s->out = &log;
            return s;
        });
        auto root = rt.library().create("root");
        rt.stage().addChild(root);
        auto screen = root->getChild<MovieClip>("game")->getChild<Leaver>("screen");
        // Ten seconds is far longer than the two frames run below, so the tween cannot end by
        // itself and a lost connection can be put down to the freeze.
        Connection slide = screen->tweenForTest(*screen, 10, {{Prop::x, 500}});
        screen->how = freeze ? Leave::to("there").freeze() : Leave::to("there");
        test::runFrames(rt, 2);
        screen->dispatchEvent("tap");
        // Checked right after the tap with no frame in between: freezing takes effect at the tap,
        // not when the veil has closed.
        EXPECT_EQ(slide.connected(), !freeze);
    }
}

}  // namespace
}  // namespace cz
