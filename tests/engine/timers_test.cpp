// Timers driven by hand (tick at chosen times) and by the frame loop, and the
// order of one frame's phases.
#include <gtest/gtest.h>

#include "EngineTestKit.h"
#include "engine/display/Sprite.h"

namespace cz::test {
namespace {

TEST(Timers, FireInDueOrderTiesInOrderSet) {
    Timers timers;
    Log log;
    (void)timers.setTimeout(30, [&] { log.push_back("30"); });
    (void)timers.setTimeout(10, [&] { log.push_back("10a"); });
    (void)timers.setTimeout(10, [&] { log.push_back("10b"); });
    (void)timers.setInterval(12, [&] { log.push_back("i"); });
    timers.tick(5);
    EXPECT_TRUE(log.empty());
    timers.tick(40);
    EXPECT_EQ(log, (Log{"10a", "10b", "i", "i", "30", "i"}));
}

TEST(Timers, CancelInsideCallbacks) {
    Timers timers;
    int selfCalls = 0, victimCalls = 0;
    Connection self, victim;
    self = timers.setInterval(10, [&] {
        if (++selfCalls == 3) self.disconnect();
    });
    (void)timers.setTimeout(20, [&] { victim.disconnect(); });
    victim = timers.setTimeout(20, [&] { ++victimCalls; });
    timers.tick(100);  // ten periods behind: it catches up, but stops itself
    timers.tick(200);
    EXPECT_EQ(selfCalls, 3);
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(timers.pending(), 0u);
}

// A timeout set from a timer callback waits for the next tick, even with no
// delay: a callback that keeps re-arming itself cannot hold up the frame.
TEST(Timers, TimeoutSetDuringATickWaitsForTheNext) {
    Timers timers;
    int calls = 0;
    std::function<void()> again = [&] {
        ++calls;
        (void)timers.setTimeout(0, again);
    };
    (void)timers.setTimeout(0, again);
    timers.tick(1);
    EXPECT_EQ(calls, 1);
    timers.tick(2);
    EXPECT_EQ(calls, 2);
}

TEST(Timers, AStalledIntervalCatchesUpAtMostABoundedNumberOfTimes) {
    Timers timers;
    int calls = 0;
    (void)timers.setInterval(10, [&] { ++calls; });
    timers.tick(100000);
    EXPECT_EQ(calls, Timers::kMaxCatchUp);
    timers.tick(100005);
    EXPECT_EQ(calls, Timers::kMaxCatchUp);
    timers.tick(100010);  // back on a normal beat from the stall
    EXPECT_EQ(calls, Timers::kMaxCatchUp + 1);
}

TEST(Timers, IntervalKeepsItsBeatAcrossUnevenFrames) {
    Runtime rt;
    auto owner = std::make_shared<Sprite>();
    int calls = 0;
    everyMs(*owner, 100, [&] { ++calls; });
    steps(rt, 30);  // 1000 ms of 33.3 ms frames
    EXPECT_EQ(calls, 10);
}

TEST(FrameLoop, RunsAtTheLibrarysFrameRate) {
    Runtime rt;
    ASSERT_TRUE(load(rt, R"({ "frameRate": 24, "symbols": {} })"));
    auto owner = std::make_shared<Sprite>();
    bool early = false, late = false;
    afterMs(*owner, 480, [&] { early = true; });
    afterMs(*owner, 520, [&] { late = true; });
    steps(rt, 12);
    EXPECT_NEAR(rt.clock().now(), 500, 1e-6);
    EXPECT_TRUE(early);
    EXPECT_FALSE(late);
}

TEST(FrameLoop, PhasesRunInOrder) {
    Runtime rt;
    ASSERT_TRUE(load(rt, R"({ "symbols": { "clip": { "frames": 2 } } })"));
    Log log;
    rt.library().registerClass("clip", [&log] {
        auto c = std::make_shared<MovieClip>();
        c->addFrameScript(2, [&log] { log.push_back("timeline"); });
        return c;
    });
    auto clip = onStage(rt, "clip");
    auto button = std::make_shared<Sprite>();
    button->graphics().beginFill(0);
    button->graphics().drawRect(0, 0, 10, 10);
    rt.stage().addChild(button);
    owned(*clip, rt.stage().addEventListener(PointerEvent::DOWN, [&](Event&) { log.push_back("input"); }));
    owned(*clip, clip->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("enterFrame"); }));
    TweenOptions o;
    o.onUpdate = [&] { log.push_back("tween"); };
    tweenTo(*clip, button, 10, {{Prop::x, 1}}, o);
    afterMs(*clip, 1, [&] { log.push_back("timer"); });
    rt.postPointer(PointerEvent::DOWN, 5, 5);
    rt.step();
    EXPECT_EQ(log, (Log{"input", "timer", "enterFrame", "tween", "timeline"}));
}

}  // namespace
}  // namespace cz::test
