// Edge anchors against the screen metrics recorded at start-up.
#include <gtest/gtest.h>

#include "engine/display/Sprite.h"
#include "engine/host/Runtime.h"
#include "game/ScreenSolution.h"
#include "services/AutoResize.h"

namespace cz {
namespace {

// Checks where an anchor puts an object for a given screen and when it does so. screen() records
// the metrics in the shared ScreenSolution, button() makes an object at its design place, and an
// AutoResize created on it works out the new place. The anchor acts while its object is on the
// stage, so the tests vary the order of creating, adding, removing and changing the screen.
struct Anchors : ::testing::Test {
    void screen(double w, double h) {
        auto& s = ScreenSolution::getInstance();
        // The design size is set before the real one, against which the expected places are
        // measured.
        s.init(1080, 1920);
        s.update(w, h);
    }
    std::shared_ptr<Sprite> button(double x, double y, double scale = 1) {
        auto b = std::make_shared<Sprite>();
        b->setPosition(x, y);
        b->setScale(scale);
        return b;
    }
    Runtime rt;
    // Initialised from rt, so it must stay declared after it.
    std::shared_ptr<Sprite> layer = [this] {
        auto l = std::make_shared<Sprite>();
        rt.stage().addChild(l);
        return l;
    }();
};

TEST_F(Anchors, PlacesByPolicyOnAPadAndLeavesTheDesignScreenAlone) {
    struct Case {
        double w, h;
        unsigned type;
        double ref, x, expected;
    };
    // On 1536x2048 the scale is 2048 / 1920 = 1.0667. Relative to 1080, x 1000 keeps its scaled
    // distance from the right edge: 1536 - 80 * 1.0667 = 1450.67. Auto stretches with the width:
    // 1000 * 1536 / 1080 = 1422.22. Relative to 0, 95 becomes 101.33.
    for (auto c : {Case{1536, 2048, AutoResize::TYPE_RELATIVE, 1080, 1000, 1450.6667},
                   Case{1536, 2048, AutoResize::TYPE_AUTO, 0, 1000, 1422.2222},
                   Case{1536, 2048, AutoResize::TYPE_RELATIVE, 0, 95, 101.3333},
                   Case{1080, 2340, AutoResize::TYPE_RELATIVE, 1080, 985, 964.2188},  // sides cut off
                   Case{1080, 1920, AutoResize::TYPE_RELATIVE, 1080, 985, 985},
                   Case{1080, 1920, AutoResize::TYPE_AUTO, 0, 985, 985},
                   Case{1080, 1920, AutoResize::TYPE_RELATIVE, 0, 95, 95}}) {
        screen(c.w, c.h);
        auto b = button(c.x, 105, 0.5);
        layer->addChild(b);
        auto ar = AutoResize::create(b);
        ar->setXPolicy(c.type, c.ref);
        ar->setYPolicy(AutoResize::TYPE_RELATIVE, 0);
        ar->update();
        double s = c.h / 1920;
        EXPECT_NEAR(b->x(), c.expected, 1e-3) << c.w << "x" << c.h << " type " << c.type << " ref " << c.ref;
        EXPECT_NEAR(b->y(), 105 * s, 1e-9);
        EXPECT_NEAR(b->scaleX(), 0.5 * s, 1e-9);
        layer->removeChild(b);
    }
}

TEST_F(Anchors, WorksInTheCoordinatesOfAMovedContainer) {
    screen(1536, 2048);
    auto inner = std::make_shared<Sprite>();
    inner->setPosition(100, 40);
    layer->addChild(inner);
    auto b = button(900, 0);
    auto ar = AutoResize::create(b);
    ar->setXPolicy(AutoResize::TYPE_RELATIVE, 1080);
    // Without auto scale the button is moved but keeps its scale of 1.
    ar->setAutoScale(false);
    // Added after the policies are set, since entering the stage is what applies them.
    inner->addChild(b);
    // Design x 900 is stage x 1000, which lands at 1450.67 on the stage.
    EXPECT_NEAR(b->localToGlobal({0, 0}).x, 1450.6667, 1e-3);
    EXPECT_NEAR(b->localToGlobal({0, 0}).y, 40 * 2048 / 1920.0, 1e-9);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);
}

TEST_F(Anchors, StartsOnTheStageAndStaysEndedAfterLeavingIt) {
    screen(1536, 2048);
    auto b = button(1000, 100);
    auto ar = AutoResize::create(b);
    ar->setXPolicy(AutoResize::TYPE_RELATIVE, 1080);
    EXPECT_DOUBLE_EQ(b->x(), 1000) << "not on the stage yet";
    layer->addChild(b);
    EXPECT_NEAR(b->x(), 1450.6667, 1e-3);

    layer->removeChild(b);
    // Leaving the stage ends the anchor for good and drops its target, so adding the button again
    // does not revive it.
    EXPECT_TRUE(ar->ended());
    EXPECT_FALSE(ar->getTarget());
    layer->addChild(b);
    // Back to the design place, so that any later move by the anchor would show.
    b->setX(1000);
    screen(1080, 1920);  // a change of metrics reaches no ended anchor
    EXPECT_DOUBLE_EQ(b->x(), 1000);
}

TEST_F(Anchors, FollowsAChangeOfMetricsWhileStarted) {
    screen(1080, 1920);
    auto b = button(1000, 100);
    layer->addChild(b);
    // The button is on the stage already, so the anchor has no entry to wait for and follows the
    // next change of metrics.
    auto ar = AutoResize::create(b);
    ar->setXPolicy(AutoResize::TYPE_RELATIVE, 1080);
    EXPECT_DOUBLE_EQ(b->x(), 1000);
    screen(1536, 2048);
    EXPECT_NEAR(b->x(), 1450.6667, 1e-3);
}

}  // namespace
}  // namespace cz
