// Timeline playback: construction order, jumps, data actions, and which
// objects a timeline keeps, rebuilds and moves.
#include <gtest/gtest.h>

#include "EngineTestKit.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/display/Shape.h"

namespace cz::test {
namespace {

// Registers a class for `symbol` whose frame scripts log "NAME@FRAME", followed
// by " +CHILD" for each watched child present when the script runs.
void loggingClass(Runtime& rt, const std::string& symbol, Log& log, std::vector<std::string> watch = {}) {
    // The factory is stored and runs later, when an instance is built, so it copies watch but
    // refers to the caller's log, which has to outlive the scripts that write to it.
    rt.library().registerClass(symbol, [&log, watch] {
        auto clip = std::make_shared<MovieClip>();
        // The scripts are stored in the clip itself, so they hold a raw pointer. Capturing the
        // shared pointer would make the clip own itself and never be freed.
        MovieClip* self = clip.get();
        for (int f = 1; f <= 8; ++f)
            clip->addFrameScript(f, [self, f, &log, watch] {
                // The name is read when the script runs, because the factory builds the clip
                // before it knows which name the instance gets: two placements of "kid" log as
                // "a@1" and "b@1".
                std::string line = self->name() + "@" + std::to_string(f);
                // Absent children add nothing to the line, so "root@3 +b" proves both that b is
                // there and that a is already gone.
                for (auto& w : watch)
                    if (self->getChildByName(w)) line += " +" + w;
                log.push_back(line);
            });
        return clip;
    });
}

// Child a spans frames 1 and 2 of the parent, and b spans 3 and 4. The kid has two frames, so a
// step that advances it shows in the log as a change of frame number.
const char* kFamily = R"({ "symbols": {
  "parent": { "frames": 4, "layers": [ { "name": "kids", "keys": [
      { "frame": 1, "items": [ { "symbol": "kid", "name": "a" } ] },
      { "frame": 3, "items": [ { "symbol": "kid", "name": "b" } ] } ] } ] },
  "kid": { "frames": 2, "items": [ { "symbol": "leaf", "name": "leaf" } ] },
  "leaf": {}
} })";

// Each test starts with root already on stage and its first frame run, so the log is not empty at
// that point. Tests that look at later frames clear it first.
class Family : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(load(rt, kFamily));
        // The classes have to be registered before onStage builds the instances, or the
        // first-frame scripts would be missing from the log.
        loggingClass(rt, "parent", log, {"a", "b"});
        loggingClass(rt, "kid", log, {"leaf"});
        root = onStage(rt, "parent");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use root
        // without checking it again.
        ASSERT_TRUE(root);
    }
    Runtime rt;
    Log log;
    MovieClipPtr root;
};

TEST_F(Family, ChildFirstFrameRunsBeforeParentScriptAndBothSeeTheirChildren) {
    // These lines were logged during SetUp. The "+leaf" on the first one shows that construction
    // goes all the way down before the scripts run back up: leaf exists when a runs, and a has run
    // when root does.
    EXPECT_EQ(log, (Log{"a@1 +leaf", "root@1 +a"}));
}

TEST_F(Family, PlayingIntoAFrameDropsOldChildrenAndBuildsNewOnes) {
    // This strong reference keeps the object readable after the timeline drops it, which the
    // disposal checks further down depend on.
    auto a = child(root, "a");
    ASSERT_TRUE(a);
    log.clear();
    rt.step();  // parents advance before their children
    EXPECT_EQ(log, (Log{"root@2 +a", "a@2 +leaf"}));
    EXPECT_EQ(child(root, "a"), a);

    log.clear();
    rt.step();
    // There is no line from a: it stood on the last of its two frames and would have wrapped to
    // "a@1", so it was removed before the step could advance it.
    EXPECT_EQ(log, (Log{"b@1 +leaf", "root@3 +b"}));
    EXPECT_TRUE(a->isDisposed());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 1);
    // Built during this frame's timeline step: it does not advance again in it.
    EXPECT_EQ(child(root, "b")->currentFrame(), 1);
}

TEST_F(Family, JumpFromCodeTakesEffectAtOnce) {
    auto a = child(root, "a");
    log.clear();
    // No step follows the jump. The old child is disposed, the new one is built and both scripts
    // have run by the time the call returns.
    root->gotoAndStop(3);
    EXPECT_EQ(log, (Log{"b@1 +leaf", "root@3 +b"}));
    EXPECT_TRUE(a->isDisposed());
    auto b = child(root, "b");
    ASSERT_TRUE(b);

    log.clear();
    // Root already stands on frame 3, so neither call reruns its script or rebuilds b. The second
    // one still changes the play state.
    root->gotoAndStop(3);
    root->gotoAndPlay(3);
    EXPECT_TRUE(log.empty()) << "a jump to the current frame runs nothing";
    EXPECT_TRUE(root->isPlaying());
    EXPECT_EQ(child(root, "b"), b);

    root->gotoAndStop(4);  // b's keyframe holds to the end: the same object
    // The jump moves root alone. Its child b is kept as it was and does not advance, or a "b@2"
    // line would be here as well.
    EXPECT_EQ(log, (Log{"root@4 +b"}));
    EXPECT_EQ(child(root, "b"), b);

    log.clear();
    root->gotoAndStop(1);  // back before b: a fresh a
    EXPECT_EQ(log, (Log{"a@1 +leaf", "root@1 +a"}));
    EXPECT_TRUE(b->isDisposed());
    // The test still holds the old a, so its address cannot have been reused and unequal pointers
    // really mean a newly built object.
    EXPECT_NE(child(root, "a"), a);
}

TEST(Jumps, FromInsideFrameScripts) {
    Runtime rt;
    ASSERT_TRUE(load(rt, R"({ "symbols": { "jumper": { "frames": 6 }, "pingpong": { "frames": 2 } } })"));
    Log log;
    rt.library().registerClass("jumper", [&log] {
        auto clip = std::make_shared<MovieClip>();
        MovieClip* self = clip.get();
        clip->addFrameScript(2, [self, &log] {
            log.push_back("2");
            // The jump to 4 runs that frame's script, which jumps on to 5, all before this call
            // returns. The next line therefore already reads 5 as the current frame.
            self->gotoAndStop(4);
            log.push_back("2 sees " + std::to_string(self->currentFrame()));
        });
        clip->addFrameScript(4, [self, &log] {
            log.push_back("4");
            self->gotoAndStop(5);
        });
        clip->addFrameScript(5, [&log] { log.push_back("5"); });
        return clip;
    });
    int bounces = 0;
    rt.library().registerClass("pingpong", [&bounces] {
        auto clip = std::make_shared<MovieClip>();
        MovieClip* self = clip.get();
        // Both scripts of this clip jump to the other frame, so without a limit on chained jumps
        // putting it on stage would never return.
        clip->addFrameScript(1, [self, &bounces] {
            ++bounces;
            self->gotoAndStop(2);
        });
        clip->addFrameScript(2, [self, &bounces] {
            ++bounces;
            self->gotoAndStop(1);
        });
        return clip;
    });

    auto j = onStage(rt, "jumper");
    // Frame 1 has no script, so the log stays empty until this step moves the clip to frame 2 and
    // starts the chain.
    rt.step();
    EXPECT_EQ(log, (Log{"2", "4", "5", "2 sees 5"}));
    EXPECT_EQ(j->currentFrame(), 5);
    EXPECT_FALSE(j->isPlaying());
    // The last gotoAndStop leaves the clip stopped, so further steps neither move it nor add to
    // the four logged lines.
    steps(rt, 3);
    EXPECT_EQ(j->currentFrame(), 5);
    EXPECT_EQ(log.size(), 4u);

    // Two frames that jump to each other stop after a bounded number of jumps.
    EXPECT_TRUE(onStage(rt, "pingpong", "p"));
    // More than two bounces shows that the jumps were really followed and not just ignored; the
    // upper limit shows that the chain was cut off.
    EXPECT_GT(bounces, 2);
    EXPECT_LT(bounces, 100);
    rt.step();
}

// The splash's last frame jumps the game away from the frame that holds the
// splash: the clip running the script is removed and disposed inside it.
TEST(Jumps, ChildScriptThatJumpsItsParentAway) {
    Runtime rt;
    ASSERT_TRUE(load(rt, R"({ "symbols": {
      "game": { "layers": [ { "keys": [
          { "frame": 1, "items": [ { "symbol": "splash", "name": "splash" }, { "symbol": "leaf", "name": "other" } ] },
          { "frame": 2, "items": [ { "symbol": "leaf", "name": "menu" } ] } ] } ],
        "actions": { "1": ["stop"], "2": ["stop", { "dispatch": "menu" }] } },
      "splash": { "frames": 3 },
      "leaf": { "frames": 2 }
    } })"));
    Log log;
    rt.library().registerClass("splash", [&log] {
        auto clip = std::make_shared<MovieClip>();
        MovieClip* self = clip.get();
        clip->addFrameScript(3, [self, &log] {
            // The cast is valid because the splash sits directly in the game clip. The parent has
            // to be read before the jump, since a removed clip no longer has one.
            static_cast<MovieClip*>(self->parent())->gotoAndStop(2);
            // The script still uses self after the jump has removed the clip, so whatever runs
            // frame scripts has to keep the clip alive until the script returns.
            log.push_back(self->isDisposed() ? "splash disposed" : "splash alive");
        });
        // This second script sits on the same frame as the one above. It must be skipped, because
        // the first has already had the clip disposed; its text in the log would fail the test.
        clip->addFrameScript(3, [&log] { log.push_back("second script of a disposed clip"); });
        return clip;
    });
    auto game = onStage(rt, "game");
    int menus = 0;
    owned(*game, game->addEventListener("menu", [&](Event&) { ++menus; }));
    // A weak pointer, so that the test itself does not keep the splash alive. If it has expired at
    // the end, nothing else holds the clip either, its own scripts included.
    std::weak_ptr<DisplayObject> splash = game->getChildByName("splash");
    // The splash reaches frame 3 on the second step. The remaining three steps check that the game
    // stays stopped on frame 2 and does not dispatch "menu" again.
    steps(rt, 5);
    EXPECT_EQ(log, (Log{"splash disposed"}));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(game->currentFrame(), 2);
    // The jump also removes "other", which shared the keyframe with the splash, so the menu is the
    // one child left.
    ASSERT_EQ(game->numChildren(), 1);
    EXPECT_EQ(game->getChildAt(0)->name(), "menu");
    EXPECT_TRUE(splash.expired());
}

// A new child's first frame jumps its parent on: the frame being built is
// abandoned (its actions do not run) and the children it was about to start
// never run.
TEST(Jumps, ChildFirstFrameJumpsTheParentWhileItIsBuilt) {
    Runtime rt;
    ASSERT_TRUE(load(rt, R"({ "symbols": {
      "host": { "layers": [ { "keys": [
          { "frame": 1 },
          { "frame": 3, "items": [ { "symbol": "kicker", "name": "k" }, { "symbol": "late", "name": "late" } ] },
          { "frame": 4, "items": [ { "symbol": "late", "name": "m" } ] } ] } ],
        "actions": { "3": [ { "dispatch": "three" } ], "4": [ "stop", { "dispatch": "four" } ] } },
      "kicker": {},
      "late": {}
    } })"));
    Log log;
    rt.library().registerClass("kicker", [] {
        auto clip = std::make_shared<MovieClip>();
        MovieClip* self = clip.get();
        // This runs while frame 3 of the host is still being built: k has been placed and started,
        // but frame 3's actions have not run.
        clip->addFrameScript(1, [self] { static_cast<MovieClip*>(self->parent())->gotoAndStop(4); });
        return clip;
    });
    loggingClass(rt, "late", log);
    auto host = onStage(rt, "host");
    int three = 0, four = 0;
    // The host's first keyframe is empty and has no actions, so listeners added after it is on
    // stage miss nothing.
    owned(*host, host->addEventListener("three", [&](Event&) { ++three; }));
    owned(*host, host->addEventListener("four", [&](Event&) { ++four; }));
    host->gotoAndStop(3);
    // The inner jump wins: the call asked for frame 3, yet the host ends on 4, where k's script
    // sent it.
    EXPECT_EQ(host->currentFrame(), 4);
    EXPECT_EQ(three, 0);
    EXPECT_EQ(four, 1);
    // The child named "late" on frame 3 would have logged "late@1". Its absence shows it was never
    // started, while m on frame 4 was built and run as usual.
    EXPECT_EQ(log, (Log{"m@1"}));
    ASSERT_EQ(host->numChildren(), 1);
    EXPECT_EQ(host->getChildAt(0)->name(), "m");
    steps(rt, 3);
}

TEST(DataActions, StopPlayGotoHideShowDispatchAndSound) {
    Runtime rt;
    ASSERT_TRUE(load(rt, R"({ "symbols": {
      "acts": { "frames": 8, "labels": { "end": 7 },
        "layers": [ { "keys": [ { "frame": 1, "items": [ { "symbol": "leaf", "name": "kid" } ] } ] } ],
        "actions": {
          "1": [ { "playSound": "hello", "channel": "voice", "loops": 2, "offset": 100 } ],
          "2": [ { "hide": "kid" } ],
          "3": [ { "show": "kid" }, "hide" ],
          "4": [ "show", { "dispatch": "reached" } ],
          "5": [ { "gotoAndStop": "end" } ],
          "end": [ { "stopSound": "voice" } ] },
        "on": { "poke": [ { "gotoAndPlay": 2 } ], "halt": ["stop"], "go": ["play"] } },
      "leaf": {}
    } })"));
    // A cast to a reference throws when the type does not match, so the test fails right here if
    // the runtime uses another kind of audio device.
    auto& audio = dynamic_cast<RecordingAudioDevice&>(rt.audio());
    auto clip = onStage(rt, "acts");
    int reached = 0;
    owned(*clip, clip->addEventListener("reached", [&](Event&) { ++reached; }));
    // The layer has one keyframe, so kid stays the same object over all eight frames and this
    // pointer is good for the whole test.
    auto kid = child(clip, "kid");

    // The actions of frame 1 run while the clip is put on stage, so the sound is recorded before
    // the first step.
    ASSERT_EQ(audio.entries().size(), 1u);
    EXPECT_EQ(audio.entries()[0].event, "play");
    EXPECT_EQ(audio.entries()[0].sound, "hello");
    EXPECT_EQ(audio.entries()[0].tag, "voice");
    EXPECT_EQ(audio.entries()[0].loops, 2);
    EXPECT_EQ(audio.entries()[0].offset, 100);

    struct After {
        int frame;
        bool kidShown, selfShown, playing;
        int reached;
    };
    // Each row is the state after one more step, starting at frame 2. A bare "hide" or "show" acts
    // on the clip itself, while the form with a name acts on that child: frame 3 shows kid again
    // and hides the clip.
    const After table[] = {
        {2, false, true, true, 0}, {3, true, false, true, 0},
        {4, true, true, true, 1},  {7, true, true, false, 1},  // frame 5 jumps to "end" and stops there
        {7, true, true, false, 1},
    };
    for (const After& want : table) {
        rt.step();
        SCOPED_TRACE("frame " + std::to_string(want.frame));
        EXPECT_EQ(clip->currentFrame(), want.frame);
        EXPECT_EQ(kid->visible(), want.kidShown);
        EXPECT_EQ(clip->visible(), want.selfShown);
        EXPECT_EQ(clip->isPlaying(), want.playing);
        EXPECT_EQ(reached, want.reached);
    }
    // The stop action names the channel, and the entry reports the sound that was playing on it.
    // It is recorded once although the clip spends two steps on frame 7, as staying on a frame
    // does not rerun its actions.
    ASSERT_EQ(audio.entries().size(), 2u);
    EXPECT_EQ(audio.entries()[1].event, "stop");
    EXPECT_EQ(audio.entries()[1].sound, "hello");

    // Playing again does not move the clip by itself; the next step takes it from 7 to 8.
    clip->dispatchEvent("go");
    rt.step();
    EXPECT_EQ(clip->currentFrame(), 8);
    // Without this stop the next step would leave the last frame and wrap to 1.
    clip->dispatchEvent("halt");
    rt.step();
    EXPECT_EQ(clip->currentFrame(), 8);
    // A jump made by an event action is as immediate as one made from code, so the frame is
    // checked without a step.
    clip->dispatchEvent("poke");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(clip->isPlaying());
}

// ---- Which objects a timeline keeps ----

struct IdentityCase {
    // Also used as the suffix of the generated test name, so it has to be unique and made of
    // letters, digits and underscores.
    const char* what;
    const char* keys;  // keyframes of one layer; the item of interest is alone on frames 1 and 5
    // Whether frame 5 must show the very object that was built on frame 1. If false, that object
    // must have been disposed.
    bool same;
};

// GoogleTest finds this overload through the argument's namespace and prints the label in place of
// the struct's raw bytes.
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.what; }

class Identity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(Identity, AcrossKeyframes) {
    const IdentityCase& c = GetParam();
    Runtime rt;
    // The case supplies the whole keyframe array, and the text after it closes the layer, the
    // layer list, the holder, the symbols and the document.
    ASSERT_TRUE(load(rt, std::string(R"({ "symbols": { "dot": {}, "ring": {},
        "holder": { "frames": 6, "layers": [ { "keys": )") +
                             c.keys + "} ] } } }"));
    auto holder = onStage(rt, "holder");
    holder->stop();
    // Held strongly so that its disposed state can be read later, and so that a new object cannot
    // reuse its address and pass for the same one.
    DisplayObjectPtr first = holder->getChildAt(0);
    ASSERT_TRUE(first);
    holder->gotoAndStop(5);
    DisplayObjectPtr later = holder->getChildAt(0);
    ASSERT_TRUE(later);
    EXPECT_EQ(first == later, c.same);
    EXPECT_EQ(first->isDisposed(), !c.same);
    EXPECT_EQ(holder->numChildren(), 1);
    if (c.same) {
        // This goes back over the keyframe at 5, and in one case over the one at 3 too, so keeping
        // the object has to work in both directions.
        holder->gotoAndStop(2);  // a jump within the span keeps it too
        EXPECT_EQ(holder->getChildAt(0), first);
    }
}

// The test jumps straight from 1 to 5, so what decides is the keyframes in between, not the frames
// visited: an empty one at 3 ends the object's span even though the playhead never stops there. A
// changed position keeps the object, but a changed name, symbol, text or drawing replaces it.
INSTANTIATE_TEST_SUITE_P(
    Keyframes, Identity,
    ::testing::Values(
        IdentityCase{"same_name_and_symbol", R"([ { "frame": 1, "items": [ { "symbol": "dot", "name": "d" } ] },
        { "frame": 5, "items": [ { "symbol": "dot", "name": "d", "x": 50 } ] } ])",
                     true},
        IdentityCase{"through_a_middle_keyframe", R"([ { "frame": 1, "items": [ { "symbol": "dot", "name": "d" } ] },
        { "frame": 3, "items": [ { "symbol": "dot", "name": "d", "x": 20 } ] },
        { "frame": 5, "items": [ { "symbol": "dot", "name": "d", "x": 50 } ] } ])",
                     true},
        IdentityCase{"unnamed_same_place_and_symbol", R"([ { "frame": 1, "items": [ { "symbol": "dot" } ] },
        { "frame": 5, "items": [ { "symbol": "dot", "y": 9 } ] } ])",
                     true},
        IdentityCase{"empty_keyframe_between", R"([ { "frame": 1, "items": [ { "symbol": "dot", "name": "d" } ] },
        { "frame": 3 },
        { "frame": 5, "items": [ { "symbol": "dot", "name": "d" } ] } ])",
                     false},
        IdentityCase{"another_symbol", R"([ { "frame": 1, "items": [ { "symbol": "dot", "name": "d" } ] },
        { "frame": 5, "items": [ { "symbol": "ring", "name": "d" } ] } ])",
                     false},
        IdentityCase{"another_name", R"([ { "frame": 1, "items": [ { "symbol": "dot", "name": "d" } ] },
        { "frame": 5, "items": [ { "symbol": "dot", "name": "e" } ] } ])",
                     false},
        IdentityCase{"another_text", R"([ { "frame": 1, "items": [ { "text": "one", "name": "t" } ] },
        { "frame": 5, "items": [ { "text": "two", "name": "t" } ] } ])",
                     false},
        IdentityCase{"another_inline_drawing", R"([
        { "frame": 1, "items": [ { "shapes": [ { "circle": [0, 0, 10], "fill": "#ff0000" } ] } ] },
        { "frame": 5, "items": [ { "shapes": [ { "rect": [0, 0, 300, 200], "fill": "#0000ff" } ] } ] } ])",
                     false}),
    [](const auto& info) { return std::string(info.param.what); });

// Frame-by-frame drawings: each keyframe's own art is what shows.
TEST(Keyframes, InlineDrawingsShowEachKeyframesArt) {
    Runtime rt;
    ASSERT_TRUE(load(rt, R"({ "symbols": { "blink": { "layers": [ { "keys": [
        { "frame": 1, "items": [ { "shapes": [ { "circle": [0, 0, 10], "fill": "#ff0000" } ] } ] },
        { "frame": 2, "items": [ { "shapes": [ { "rect": [0, 0, 300, 200], "fill": "#0000ff" } ] } ] } ] } ] } } })"));
    auto clip = onStage(rt, "blink");
    // Measured in the clip's own space: a circle of radius 10 is 20 wide. If the second unnamed
    // drawing were taken for the first, the width would still be 20 after the step.
    EXPECT_DOUBLE_EQ(clip->getBounds(clip.get()).width, 20);
    rt.step();
    EXPECT_DOUBLE_EQ(clip->getBounds(clip.get()).width, 300);
    // The second keyframe is the last frame, so this step wraps to 1 and has to bring the circle
    // back.
    rt.step();
    EXPECT_DOUBLE_EQ(clip->getBounds(clip.get()).width, 20);
}

// A keyframe's "tween" names the curve that leads to the next keyframe. With keys at 1 and 11,
// frame f lies at (f - 1) / 10 of the way. Values left out fall back to 0 for position and
// rotation and to 1 for alpha and scale.
const char* kMover = R"({ "symbols": { "dot": {},
  "mover": { "frames": 22, "layers": [
    { "name": "moved", "keys": [
      { "frame": 1, "items": [ { "symbol": "dot", "name": "d" } ], "tween": "quadOut" },
      { "frame": 11, "items": [ { "symbol": "dot", "name": "d", "x": 100, "y": 200, "rotation": 90, "alpha": 0.5, "scale": 3 } ],
        "tween": "linear" },
      { "frame": 21, "items": [ { "symbol": "dot", "name": "d" } ] } ] },
    { "name": "other", "keys": [
      { "frame": 1, "items": [ { "symbol": "dot", "name": "e" } ], "tween": "linear" },
      { "frame": 11, "items": [ { "symbol": "dot", "name": "e", "x": 100 } ] } ] } ] }
} })";

TEST(MotionTween, ValuesAtChosenFrames) {
    Runtime rt;
    ASSERT_TRUE(load(rt, kMover));
    auto clip = onStage(rt, "mover");
    auto d = clip->getChildByName("d");
    struct At {
        int frame;
        double x, y, rotation, alpha, scale;
    };
    // Frame 3 is 0.2 of the way, which quadOut turns into 0.36: x is 36, alpha is 1 - 0.5 * 0.36 =
    // 0.82 and scale is 1 + 2 * 0.36 = 1.72. Frame 16 is halfway from 11 to 21, so alpha is 0.75
    // and scale 2.
    const At table[] = {
        {1, 0, 0, 0, 1, 1},
        {3, 36, 72, 32.4, 0.82, 1.72},   // quadOut(0.2) = 0.36
        {6, 75, 150, 67.5, 0.625, 2.5},  // quadOut(0.5) = 0.75
        {11, 100, 200, 90, 0.5, 3},
        {16, 50, 100, 45, 0.75, 2},  // linear, half way back
        {21, 0, 0, 0, 1, 1},
        {22, 0, 0, 0, 1, 1},             // the last keyframe holds
        {6, 75, 150, 67.5, 0.625, 2.5},  // and backwards again
    };
    for (const At& a : table) {
        SCOPED_TRACE("frame " + std::to_string(a.frame));
        // The first row asks for the frame the clip is already on, so it checks the values set
        // when the clip was built. The later rows skip over frames, so values must follow from the
        // frame number and not add up step by step.
        clip->gotoAndStop(a.frame);
        EXPECT_EQ(clip->getChildByName("d"), d);
        EXPECT_NEAR(d->x(), a.x, 1e-9);
        EXPECT_NEAR(d->y(), a.y, 1e-9);
        EXPECT_NEAR(d->rotation(), a.rotation, 1e-9);
        EXPECT_NEAR(d->alpha(), a.alpha, 1e-9);
        EXPECT_NEAR(d->scaleX(), a.scale, 1e-9);
        EXPECT_NEAR(d->scaleY(), a.scale, 1e-9);
    }
}

TEST(MotionTween, ChildMovedByCodeIsNoLongerMovedByItsTimeline) {
    Runtime rt;
    ASSERT_TRUE(load(rt, kMover));
    auto clip = onStage(rt, "mover");
    auto d = clip->getChildByName("d");
    auto e = clip->getChildByName("e");
    d->setX(500);
    // Five steps lead to frame 6, where the timeline would have put d at x 75 and y 150.
    steps(rt, 5);
    EXPECT_EQ(d->x(), 500);
    // Only x was set by code, yet y stays put too: the timeline lets go of the whole object, not
    // of a single property.
    EXPECT_EQ(d->y(), 0);
    EXPECT_NEAR(e->x(), 50, 1e-9);  // its untouched sibling still follows the timeline
    // Even a jump onto a keyframe does not take d back; its rotation would be 90 here.
    clip->gotoAndStop(11);
    EXPECT_EQ(d->x(), 500);
    EXPECT_EQ(d->rotation(), 0);
}

// A character handed to another container (the popup) belongs to it now: the
// end of its span on the old timeline no longer disposes it.
TEST(MotionTween, ChildTakenByAnotherContainerOutlivesItsSpan) {
    Runtime rt;
    ASSERT_TRUE(load(rt, R"({ "symbols": { "runner": { "frames": 4 },
      "scene": { "layers": [ { "keys": [
          { "frame": 1, "items": [ { "symbol": "runner", "name": "hero" } ] },
          { "frame": 3 } ] } ] } } })"));
    auto scene = onStage(rt, "scene");
    auto popup = std::make_shared<Sprite>();
    rt.stage().addChild(popup);
    auto hero = child(scene, "hero");
    // Adding the hero to the popup also takes it out of the scene, while the scene's own keyframes
    // still list it.
    popup->addChild(hero);
    // The scene is three frames long, so four steps pass the empty keyframe at 3 and wrap around
    // to 1, two places where the timeline could wrongly claim the hero.
    steps(rt, 4);
    EXPECT_FALSE(hero->isDisposed());
    EXPECT_EQ(hero->parent(), popup.get());
    EXPECT_TRUE(hero->isPlaying());
}

}  // namespace
}  // namespace cz::test

namespace cz {
namespace {

TEST(Handlers, AnEventHandlerThatDispatchesItsOwnEventEnds) {
    Runtime rt;
    ASSERT_TRUE(test::load(rt, R"({ "symbols": { "echo": {
        "frames": 2, "actions": { "1": ["stop"] },
        "on": { "ping": [ { "dispatch": "ping" }, "play" ] } } } })"));
    auto clip = test::onStage(rt, "echo");
    // The handler dispatches "ping" again as its first action, so this call returns only if the
    // nested dispatch is cut off.
    clip->dispatchEvent("ping");
    // The clip was stopped on frame 1, so playing now means that the action after the nested
    // dispatch was still carried out.
    EXPECT_TRUE(clip->isPlaying());
}

}  // namespace
}  // namespace cz
