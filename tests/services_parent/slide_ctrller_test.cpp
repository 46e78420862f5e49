// The drag scroller: following the finger (at half beyond an end), the spring
// back after a release beyond an end, the glide with its decay and stops, and
// which presses are taps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/host/Runtime.h"
#include "game/Ticker.h"
#include "services/SlideCtrller.h"

namespace cz::test {
namespace {

// Frames of exactly 16 ms, so that drag speeds and tick lengths are whole numbers.
class SixteenMsClock : public Clock {
public:
    double now() const override { return now_; }
    // The argument is ignored and time moves by frames alone, so two pointer events without a step
    // between them carry the same time.
    void frameTick(double) override { now_ += 16; }

private:
    double now_ = 0;
};

// A page 3000 high inside a view, scrolled along y between minVal and maxVal, with helpers that
// act as the finger.
struct Scroll {
    // The runtime is built in the initialiser list, before the body puts anything on its stage.
    explicit Scroll(double start, double minVal, double maxVal, double width = 1080) : rt(setup()) {
        auto panel = std::make_shared<Sprite>();
        rt.stage().addChild(panel);
        view = std::make_shared<Sprite>();
        auto page = std::make_shared<Shape>();  // a press on it reaches the view
        page->graphics().beginFill(0xFFF8EC);
        page->graphics().drawRect(0, 0, width, 3000);
        view->addChild(page);
        panel->addChild(view);
        // The view stands at its starting place before the scroller is created on it.
        view->setY(start);
        // Tied to a panel that is already on the stage, so that rt.step() moves the glide and the
        // spring back along.
        Ticker::getInstance().init(*panel);
        scroller = SlideCtrller::create(view, "y", 0, minVal, maxVal);
    }
    static RuntimeSetup setup() {
        RuntimeSetup s;
        s.clock = std::make_unique<SixteenMsClock>();
        return s;
    }

    // Presses at (x, y0), then moves the finger by each step, one frame apart.
    void drag(double y0, std::initializer_list<double> steps, double x = 300) {
        fingerX = x;
        fingerY = y0;
        rt.stage().pointerDown(x, y0);
        // Gives the press a frame of its own, so the first move comes 16 ms after it and has a
        // defined speed.
        rt.step();
        for (double dy : steps) {
            fingerY += dy;
            rt.stage().pointerMove(x, fingerY);
            rt.step();
        }
    }
    // Lets go at another x but at the finger's last height, which allows a release beside the
    // content.
    void release(double x) { rt.stage().pointerUp(x, fingerY); }
    void release() { release(fingerX); }
    // Frames until the glide ends (at most `limit`).
    int glideTicks(int limit = 100) {
        // Returns 0 when nothing glides. The limit turns a glide that never ends into a wrong
        // count instead of a hang.
        int n = 0;
        while (scroller->isGliding() && n < limit) {
            rt.step();
            ++n;
        }
        return n;
    }

    Runtime rt;
    std::shared_ptr<Sprite> view;
    std::shared_ptr<SlideCtrller> scroller;
    double fingerX = 0, fingerY = 0;
};

// Between the ends -100 + 40 gives -60. At the top end the same 40 gives 20, as the halving starts
// with the first pixel. With both ends at 0 the page can still be pulled, by -20 for -40.
TEST(SlideCtrller, FollowsTheFingerBetweenTheEndsAndAtHalfItsMovementAtOrBeyondThem) {
    struct Case {
        const char* what;
        double start, minVal, maxVal, finger, expected;
    };
    for (auto c :
         {Case{"between the ends", -100, -1000, 0, 40, -60}, Case{"resting at the top end", 0, -1000, 0, 40, 20},
          Case{"resting at the bottom end", -1000, -1000, 0, -40, -1020},
          Case{"no taller than the screen", 0, 0, 0, -40, -20}}) {
        Scroll s(c.start, c.minVal, c.maxVal);
        s.drag(1000, {c.finger});
        EXPECT_DOUBLE_EQ(s.view->y(), c.expected) << c.what;
    }
}

TEST(SlideCtrller, AReleaseBeyondAnEndSpringsBackToItInAThirdOfASecond) {
    struct Case {
        const char* what;
        double start, minVal, finger, end;
    };
    for (auto c : {Case{"above the top", 0, -1000, 60, 0}, Case{"below the bottom", -1000, -1000, -60, -1000},
                   Case{"short content", 0, 0, -60, 0}}) {
        Scroll s(c.start, c.minVal, 0);
        s.drag(1000, {c.finger});
        double pulled = s.view->y();
        // The finger's 60 counts half beyond the end, which leaves 30 to spring back.
        ASSERT_DOUBLE_EQ(std::abs(pulled - c.end), 30) << c.what;
        s.release();
        for (int i = 0; i < 9; ++i) s.rt.step();  // 144 ms
        EXPECT_GT(std::abs(s.view->y() - c.end), 0.5) << c.what;
        EXPECT_LT(std::abs(s.view->y() - c.end), std::abs(pulled - c.end)) << c.what;
        // 21 frames make 336 ms, just over a third of a second, so the content must now rest on
        // the end exactly.
        for (int i = 0; i < 12; ++i) s.rt.step();
        EXPECT_DOUBLE_EQ(s.view->y(), c.end) << c.what;
        EXPECT_FALSE(s.scroller->isGliding()) << c.what;
    }
}

TEST(SlideCtrller, GlidesWithTheLastStepsSpeedDecayingBySevenTenthsATick) {
    Scroll s(-1000, -5000, 0);
    s.drag(1000, {-32, -32, -32});
    ASSERT_DOUBLE_EQ(s.view->y(), -1096);
    s.release();
    EXPECT_DOUBLE_EQ(s.scroller->scrollSpeed(), 2);  // 32 px in 16 ms

    // 32 px on the first tick, then 0.7 times as far on each; the 15th leaves the speed under 10 px/s.
    EXPECT_EQ(s.glideTicks(), 15);
    // The sum of 32 * 0.7^n for n from 0 to 14, about 106.16 px. The speed falls from 2000 px/s to
    // 13.6 after 14 ticks and 9.5 after 15, where the glide ends.
    EXPECT_NEAR(s.view->y(), -1096 - 32 * (1 - std::pow(0.7, 15)) / 0.3, 1e-9);
    s.rt.step();
    EXPECT_NEAR(s.view->y(), -1096 - 32 * (1 - std::pow(0.7, 15)) / 0.3, 1e-9) << "the glide has ended";
}

TEST(SlideCtrller, AGlideThatReachesAnEndStopsExactlyThere) {
    struct Case {
        double start, finger, end;
    };
    // The first case is released at -992, where a free tick of 32 would land on -1024. The second
    // is released at -8 and would overshoot to 24.
    for (auto c : {Case{-960, -32, -1000}, Case{-40, 32, 0}}) {
        Scroll s(c.start, -1000, 0);
        s.drag(1000, {c.finger});
        s.release();
        // Fewer ticks than a free glide from the same speed, so reaching the end is what stopped
        // it.
        EXPECT_LT(s.glideTicks(), 15);
        EXPECT_DOUBLE_EQ(s.view->y(), c.end);
    }
}

TEST(SlideCtrller, NoGlideAfterAFingerThatStoppedOrAPressDuringTheGlide) {
    Scroll stopped(-1000, -5000, 0);
    // The last step of 0 takes a frame without movement, so the speed at release is 0 although the
    // steps before it were fast.
    stopped.drag(1000, {-32, -32, 0});
    stopped.release();
    stopped.glideTicks();
    EXPECT_DOUBLE_EQ(stopped.view->y(), -1064);

    Scroll pressed(-1000, -5000, 0);
    pressed.drag(1000, {-32});
    pressed.release();
    pressed.rt.step();
    double caught = pressed.view->y();
    // The finger stays down without moving, so the content has to hold the place where the press
    // caught it.
    pressed.rt.stage().pointerDown(300, 1200);
    EXPECT_FALSE(pressed.scroller->isGliding());
    for (int i = 0; i < 5; ++i) pressed.rt.step();
    EXPECT_DOUBLE_EQ(pressed.view->y(), caught);
}

TEST(SlideCtrller, APressIsATapUnlessItMovesTheContentOrStopsItsMotion) {
    enum Before { AtRest, Gliding, SpringingBack };
    struct Case {
        const char* what;
        Before before;
        // The moves after the press. "Out and back" ends where it began, so the net distance
        // cannot be what decides.
        std::vector<double> steps;
        bool tap;
    } cases[] = {
        {"in place", AtRest, {}, true},
        {"a wobble of 12", AtRest, {-6, -6}, true},
        {"a pull of 13", AtRest, {-7, -6}, false},
        {"out and back", AtRest, {-20, 20}, false},
        {"catching a glide", Gliding, {}, false},
        {"catching a spring back", SpringingBack, {}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scroll s(-1000, -5000, 0);
        auto button = std::make_shared<Sprite>();
        button->graphics().beginFill(0x3DB2FF);
        // With the view at -1000 the button covers 900 to 1100 on the stage, and after the short
        // glide to -1064 it covers 836 to 1036. The press at (300, 1000) lands on it in both.
        button->graphics().drawRect(200, 1900, 200, 200);
        s.view->addChild(button);
        int opened = 0;
        s.scroller->onTap(*s.view, button, [&] { ++opened; });
        if (c.before == Gliding) {
            s.drag(1000, {-32});
            s.release();
            s.rt.step();
            // Makes sure the next press really catches a moving page.
            ASSERT_TRUE(s.scroller->isGliding());
        } else if (c.before == SpringingBack) {
            // Beyond the end at 0, so letting go starts a spring back without any pull. The button
            // now lies at 2000 to 2200, out of reach of this first press.
            s.view->setY(100);
            s.drag(1000, {});
            s.release();
            s.rt.step();
        }
        // Presses without moving; the steps are a vector, which drag() does not take, so the loop
        // below repeats its moves.
        s.drag(1000, std::initializer_list<double>{});
        for (double dy : c.steps) {
            s.fingerY += dy;
            s.rt.stage().pointerMove(s.fingerX, s.fingerY);
            s.rt.step();
        }
        s.release();
        EXPECT_EQ(s.scroller->tapped(), c.tap);
        EXPECT_EQ(opened, c.tap ? 1 : 0);
    }
}

TEST(SlideCtrller, OnlyAReleaseOverTheContentEndsTheDrag) {
    Scroll s(-500, -1000, 0, 600);
    s.drag(1000, {-20});
    s.release(900);  // beside the content
    EXPECT_TRUE(s.scroller->isDragging());
    s.rt.stage().pointerMove(900, 1050);
    s.rt.step();
    // The drag survived the release at x 900, off the 600 wide page: the finger goes on from 980
    // to 1050 and the content follows by 70.
    EXPECT_DOUBLE_EQ(s.view->y(), -520 + 70);
    s.rt.stage().pointerUp(300, 1050);
    EXPECT_FALSE(s.scroller->isDragging());
}

TEST(SlideCtrller, ResetPutsTheContentBackAtOnce) {
    Scroll s(-1000, -5000, 0);
    s.drag(1000, {-32});
    s.release();
    s.rt.step();
    s.scroller->reset();
    EXPECT_DOUBLE_EQ(s.view->y(), 0);
    // A glide still running would show here, since it would carry the content off 0 again.
    s.rt.step();
    EXPECT_DOUBLE_EQ(s.view->y(), 0) << "the glide ended with the reset";
}

}  // namespace
}  // namespace cz::test
