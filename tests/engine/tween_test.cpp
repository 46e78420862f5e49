// Easing curves, tween timing, take-over of properties, repeats, from-tweens,
// delayed calls and sequences. Time is driven by hand (advance in ms).
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestKit.h"
#include "engine/display/Sprite.h"

namespace cz::test {
namespace {

// With a linear curve the expected values are plain proportions of time, such as 25 out of 100
// after 250 of 1000 ms. Tweens without options use quadOut.
TweenOptions linear(std::function<void()> onComplete = {}) {
    TweenOptions o;
    o.ease = ease::linear;
    o.onComplete = std::move(onComplete);
    return o;
}

const char* kEasings[] = {"linear",    "quadIn", "quadOut", "quadInOut", "cubicOut",
                          "sineInOut", "backIn", "backOut", "bounceOut", "elasticOut"};

TEST(Easing, KnownPoints) {
    struct Point {
        const char* name;
        double t, want;
    };
    // quadInOut(0.25) is 2 * 0.0625 = 0.125, and 0.75 mirrors it to 0.875. The bounceOut point at
    // 1 / 2.75 is where the curve first touches 1, before its bounces.
    const Point table[] = {
        {"linear", 0.3, 0.3},       {"quadIn", 0.5, 0.25},    {"quadOut", 0.5, 0.75},  {"quadInOut", 0.25, 0.125},
        {"quadInOut", 0.75, 0.875}, {"cubicOut", 0.5, 0.875}, {"sineInOut", 0.5, 0.5}, {"bounceOut", 1, 1},
        {"bounceOut", 1 / 2.75, 1}, {"backOut", 1, 1},        {"elasticOut", 1, 1},    {"backIn", 1, 1},
    };
    for (const Point& p : table) {
        EaseFn f = ease::byName(p.name);
        ASSERT_TRUE(f) << p.name;
        EXPECT_NEAR(f(p.t), p.want, 1e-12) << p.name << "(" << p.t << ")";
    }
    // Names are matched by exact case, and an unknown one gives null, so callers have to check the
    // result before calling it.
    EXPECT_EQ(ease::byName("quadout"), nullptr);
    EXPECT_EQ(ease::byName(""), nullptr);
}

TEST(Easing, EveryCurveRunsFromZeroToOneWithoutJumps) {
    for (const char* name : kEasings) {
        EaseFn f = ease::byName(name);
        ASSERT_TRUE(f) << name;
        EXPECT_NEAR(f(0), 0, 1e-12) << name;
        EXPECT_NEAR(f(1), 1, 1e-12) << name;
        double worst = 0;
        // The samples are 0.0005 apart, so the limit of 0.02 allows a slope of up to 40. The steep
        // parts of the curves pass, while a break between two pieces of a curve does not.
        for (int i = 1; i <= 2000; ++i) worst = std::max(worst, std::abs(f(i / 2000.0) - f((i - 1) / 2000.0)));
        EXPECT_LT(worst, 0.02) << name << " jumps";
    }
}

TEST(Easing, BackOutOvershootsThenSettles) {
    EXPECT_GT(ease::backOut(0.6), 1.05);
    double peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, ease::backOut(i / 1000.0));
    EXPECT_GT(peak, 1.09);
    EXPECT_LT(peak, 1.11);
    // At 0.9 the curve is still above its value at 0.99, so it settles onto 1 from above.
    EXPECT_LT(ease::backOut(0.99), ease::backOut(0.9));  // coming back down to 1
}

TEST(Tween, ValuesOverTimeAndOneCompletion) {
    Runtime rt;
    auto o = std::make_shared<Sprite>();
    int done = 0;
    (void)rt.tweens().to(o, 1, {{Prop::x, 100}, {Prop::alpha, 0.2}}, linear([&] { ++done; }));
    auto q = std::make_shared<Sprite>();
    (void)rt.tweens().to(q, 1, {{Prop::y, 100}});  // quadOut unless told
    // Durations are in seconds but advance takes milliseconds, so this is a quarter of the way:
    // alpha goes from 1 to 0.2 and stands at 1 - 0.8 * 0.25 = 0.8.
    rt.tweens().advance(250);
    EXPECT_DOUBLE_EQ(o->x(), 25);
    EXPECT_DOUBLE_EQ(o->alpha(), 0.8);
    rt.tweens().advance(250);
    EXPECT_DOUBLE_EQ(o->x(), 50);
    EXPECT_DOUBLE_EQ(q->y(), 75);
    // This makes 999 ms in total, one short of the end, so completion must not have been reported
    // yet.
    rt.tweens().advance(499);
    EXPECT_EQ(done, 0);
    rt.tweens().advance(400);  // past the end: lands exactly on it
    EXPECT_EQ(o->x(), 100);
    EXPECT_EQ(done, 1);
    rt.tweens().advance(1000);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(rt.tweens().activeCount(), 0u);
}

// Tweens and game code keep per-object values in the bag: a fraction must not
// be cut, and a flag must stay a flag (scripts compare kinds).
TEST(PropertyBag, NumbersFlagsAndTextKeepTheirKind) {
    PropertyBag bag;
    bag.set("px", 12.75);
    bag.set("index", 3);
    bag.set("done", true);
    // A string literal converts to bool more readily than to std::string in overload resolution,
    // so text has to be handled on its own or it would end up as a flag.
    bag.set("state", "open");
    EXPECT_EQ(bag.number("px"), 12.75);
    ASSERT_TRUE(bag.find("index") && std::holds_alternative<double>(*bag.find("index")));
    ASSERT_TRUE(bag.find("done") && std::holds_alternative<bool>(*bag.find("done")));
    EXPECT_EQ(bag.text("state"), "open");
}

TEST(Tween, ANewTweenTakesOverOnlyItsOwnProperties) {
    Runtime rt;
    auto o = std::make_shared<Sprite>();
    int firstDone = 0;
    Connection first = rt.tweens().to(o, 1, {{Prop::x, 100}, {Prop::y, 100}}, linear([&] { ++firstDone; }));
    rt.tweens().advance(500);
    // At this point x and y are both 50. The new tween takes x from there to -40 in 250 ms, while
    // the first one keeps y.
    Connection second = rt.tweens().to(o, 0.25, {{Prop::x, -40}}, linear());
    for (int i = 0; i < 10; ++i) rt.tweens().advance(50);
    EXPECT_DOUBLE_EQ(o->x(), -40);
    EXPECT_DOUBLE_EQ(o->y(), 100);
    // Losing one of its properties does not cancel the first tween: it runs its full second, lands
    // y and completes once.
    EXPECT_EQ(firstDone, 1);
    EXPECT_FALSE(second.connected());
    rt.tweens().advance(500);
    EXPECT_DOUBLE_EQ(o->x(), -40) << "the first tween must not land x on its own end value";

    // "scale" covers both axes: a later scaleX tween leaves it scaleY.
    (void)rt.tweens().to(o, 2, {{Prop::scale, 2}}, linear());
    rt.tweens().advance(500);
    (void)rt.tweens().to(o, 0.1, {{Prop::scaleX, 3}}, linear());
    // The scale tween is now 1000 ms into its 2000, so scaleY is 1.5, while scaleX has already
    // reached the newer tween's end value.
    rt.tweens().advance(500);
    EXPECT_DOUBLE_EQ(o->scaleX(), 3);
    EXPECT_DOUBLE_EQ(o->scaleY(), 1.5);
    rt.tweens().advance(1000);
    EXPECT_DOUBLE_EQ(o->scaleX(), 3);
    EXPECT_DOUBLE_EQ(o->scaleY(), 2);
}

struct RepeatCase {
    // Counts the passes after the first, so 2 means three passes, and -1 repeats without end.
    int repeat;
    bool yoyo;
    std::vector<std::pair<double, double>> samples;  // (ms, x)
    // endX is not read when endMs is negative.
    double endMs, endX;                              // -1: never ends
};

TEST(Tween, RepeatAndYoyo) {
    // With yoyo the odd passes run backwards: 1250 ms is 250 ms into the way back, so x is 75. One
    // repeat with yoyo therefore ends at 0, where it started, and two end at 100.
    const RepeatCase table[] = {
        {0, false, {{250, 25}}, 1000, 100},
        {2, false, {{1250, 25}, {2500, 50}}, 3000, 100},
        {1, true, {{1250, 75}, {1750, 25}}, 2000, 0},
        {2, true, {{1250, 75}, {2250, 25}}, 3000, 100},
        {-1, true, {{10250, 25}, {11250, 75}}, -1, 0},
    };
    for (const RepeatCase& c : table) {
        SCOPED_TRACE("repeat " + std::to_string(c.repeat) + (c.yoyo ? " yoyo" : ""));
        Runtime rt;
        auto o = std::make_shared<Sprite>();
        int done = 0;
        TweenOptions opt = linear([&] { ++done; });
        opt.repeat = c.repeat;
        opt.yoyo = c.yoyo;
        (void)rt.tweens().to(o, 1, {{Prop::x, 100}}, opt);
        double now = 0;
        // Turns the table's absolute times into the deltas advance expects, so it has to be called
        // with rising times.
        auto until = [&](double t) {
            rt.tweens().advance(t - now);
            now = t;
        };
        for (auto [t, x] : c.samples) {
            until(t);
            EXPECT_NEAR(o->x(), x, 1e-9) << "at " << t << " ms";
        }
        if (c.endMs < 0) {
            until(100000);
            EXPECT_EQ(done, 0);
            continue;
        }
        until(c.endMs - 1);
        EXPECT_EQ(done, 0);
        until(c.endMs + 1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(o->x(), c.endX);
        until(c.endMs + 5000);
        EXPECT_EQ(done, 1);
    }
}

TEST(Tween, FromShowsItsStartAtOnceAndEndsWhereTheObjectWas) {
    Runtime rt;
    auto o = std::make_shared<Sprite>();
    o->setX(10);
    TweenOptions opt = linear();
    opt.delay = 0.5;
    (void)rt.tweens().from(o, 1, {{Prop::x, 200}}, opt);
    // The start value shows at once, although the tween itself waits for its delay of 500 ms.
    EXPECT_EQ(o->x(), 200);
    rt.tweens().advance(400);
    EXPECT_EQ(o->x(), 200);
    // 1000 ms in total, less the delay, is half of the tween: midway from 200 back to 10 is 105.
    rt.tweens().advance(600);
    EXPECT_DOUBLE_EQ(o->x(), 105);
    rt.tweens().advance(600);
    EXPECT_EQ(o->x(), 10);
}

TEST(Tween, DelayedCallsFireOnceUnlessCancelled) {
    Runtime rt;
    int kept = 0, cancelled = 0, soon = 0;
    (void)rt.tweens().delayedCall(0.5, [&] { ++kept; });
    Connection c = rt.tweens().delayedCall(0.5, [&] { ++cancelled; });
    (void)rt.tweens().delayedCall(0, [&] { ++soon; });
    rt.tweens().advance(300);
    EXPECT_EQ(soon, 1);
    c.disconnect();
    // This brings the total to 499 ms, just before the call is due, and the next advance carries
    // it to 501.
    rt.tweens().advance(199);
    EXPECT_EQ(kept, 0);
    rt.tweens().advance(2);
    rt.tweens().advance(1000);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST(Tween, KillTweensOfStopsThatObjectOnly) {
    Runtime rt;
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    int aDone = 0, bDone = 0;
    (void)rt.tweens().to(a, 1, {{Prop::x, 100}}, linear([&] { ++aDone; }));
    (void)rt.tweens().to(a, 1, {{Prop::alpha, 0}}, linear([&] { ++aDone; }));
    (void)rt.tweens().to(b, 1, {{Prop::x, 100}}, linear([&] { ++bDone; }));
    rt.tweens().advance(500);
    rt.tweens().killTweensOf(a.get());
    EXPECT_FALSE(rt.tweens().isTweening(a.get()));
    EXPECT_TRUE(rt.tweens().isTweening(b.get()));
    rt.tweens().advance(1000);
    // Killed tweens leave their values where they stood at 500 ms. They neither jump to the end
    // nor report completion.
    EXPECT_DOUBLE_EQ(a->x(), 50);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.5);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(b->x(), 100);
    EXPECT_EQ(bDone, 1);
}

TEST(Sequence, StepsRunInOrderAndReadStartsWhenTheyBegin) {
    Runtime rt;
    auto o = std::make_shared<Sprite>();
    Log log;
    auto note = [&](const char* what) {
        // Reads x when the step runs, not when the list is built, so the log shows the state the
        // sequence had reached.
        return [&log, &o, what] { log.push_back(what + (" x=" + std::to_string(int(o->x())))); };
    };
    Connection seq = rt.tweens().sequence({
        SequenceStep::tween(o, 0.5, {{Prop::x, 100}}, linear()),
        SequenceStep::then(note("mid")),
        SequenceStep::tween(o, 0.5, {{Prop::x, 0}}, linear()),
        SequenceStep::wait(0.5),
        SequenceStep::then(note("end")),
    });
    std::vector<std::pair<int, double>> xs;
    for (int t = 100; t <= 2000; t += 100) {
        rt.tweens().advance(100);
        xs.push_back({t, o->x()});
        // The tweens take 1000 ms and the wait another 500, so at 1400 ms only "mid" may have been
        // logged.
        if (t == 1400) {
            EXPECT_EQ(log.size(), 1u);
        }
    }
    EXPECT_EQ(log, (Log{"mid x=100", "end x=0"}));
    EXPECT_NEAR(xs[2].second, 60, 1e-9);  // 300 ms into the first step
    // The second tween has to read its start when it begins. Read when the list was built, it
    // would have been 0 and x would not move at all.
    EXPECT_NEAR(xs[7].second, 40, 1e-9);  // 300 ms into the second, from 100
    EXPECT_FALSE(seq.connected());

    // A stopped sequence stops its running step and never reaches the rest.
    log.clear();
    Connection stopped = rt.tweens().sequence({
        SequenceStep::tween(o, 1, {{Prop::y, 100}}, linear()),
        SequenceStep::then(note("never")),
    });
    rt.tweens().advance(500);
    stopped.disconnect();
    rt.tweens().advance(2000);
    EXPECT_DOUBLE_EQ(o->y(), 50);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(rt.tweens().activeCount(), 0u);
}

// Frames that do not divide the steps: each step takes its own time, not a
// frame more, and the time a frame runs past a step's end goes to the next.
TEST(Sequence, StepsFollowWithoutAGapWhenFramesRunPastTheirEnds) {
    Runtime rt;
    auto o = std::make_shared<Sprite>();
    int ended = 0;
    std::vector<SequenceStep> steps;
    // The targets alternate between 100 and 0, so the position shows which leg is running and how
    // far it has got.
    for (int leg = 0; leg < 10; ++leg)
        steps.push_back(SequenceStep::tween(o, 0.05, {{Prop::x, leg % 2 ? 0 : 100}}, linear()));
    steps.push_back(SequenceStep::then([&] { ++ended; }));
    Connection seq = rt.tweens().sequence(std::move(steps));
    // 60 ms is 10 ms into the second leg, so x is 100 - 20 = 80. 90 ms is 40 ms into it, so x is
    // 20, and 120 ms is 20 ms into the third, so x is 40.
    const double expected[] = {60, 80, 20, 40, 100};  // x after 30, 60, 90, 120 and 150 ms
    for (double x : expected) {
        rt.tweens().advance(30);
        EXPECT_NEAR(o->x(), x, 1e-9);
    }
    // Eleven more frames bring the total to 480 ms, still inside the tenth leg. If the overrun
    // were lost, each leg would take two whole frames and the sequence would need 600 ms.
    for (int t = 180; t < 500; t += 30) rt.tweens().advance(30);
    EXPECT_EQ(ended, 0);
    rt.tweens().advance(30);  // 510 ms: the ten steps of 50 ms have run
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(seq.connected());
}

}  // namespace
}  // namespace cz::test
