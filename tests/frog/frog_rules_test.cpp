// The frog's rules on their own: the tongue's aim, its round trip, where
// insects start and what they are, and what a meal does to the weather.
#include <gtest/gtest.h>

#include "engine/time/Random.h"
#include "scenes/frog/InsectFlight.h"
#include "scenes/frog/TongueAim.h"
#include "scenes/frog/TongueCycle.h"
#include "scenes/frog/Weather.h"

namespace cz {
namespace {

TEST(TongueAim, TheTipEndsOnTheTapWhereverItIs) {
    const Point root{540, 1445};
    const double length = 1000;
    struct Case {
        Point tap;
        double rotation, stretch;
    } cases[] = {
        {{540, 445}, 0, 1},                                 // straight up, one length away
        {{1040, 1445}, 90, 0.5},                            // to the right
        {{240, 1145}, -45, std::hypot(300, 300) / length},  // up and to the left
        {{540, 1645}, 180, 0.2},                            // below the mouth
    };
    for (const Case& c : cases) {
        TongueAim aim = aimTongue(root, c.tap, length);
        double rotation = std::remainder(aim.rotation, 360.0);
        EXPECT_NEAR(std::abs(rotation) == 180 ? 180 : rotation, c.rotation, 1e-9);
        EXPECT_NEAR(aim.stretch, c.stretch, 1e-9);
    }
    for (Point tap : {Point{97, 100}, Point{983, 740}, Point{700, 1300}, Point{541, 1444}}) {
        TongueAim aim = aimTongue(root, tap, length);
        Point tip = Matrix::compose(root.x, root.y, 1, aim.stretch, aim.rotation).apply({0, -length});
        EXPECT_NEAR(tip.x, tap.x, 1e-6);
        EXPECT_NEAR(tip.y, tap.y, 1e-6);
    }
}

TEST(TongueCycle, CatchesForThreeFramesAndTakesNoTapUntilBackIn) {
    TongueCycle tongue;
    ASSERT_TRUE(tongue.shoot());
    EXPECT_FALSE(tongue.catches());  // still shooting out
    EXPECT_FALSE(tongue.shoot());
    tongue.out();
    for (int frame = 1; frame <= TongueCycle::READY_FRAMES; ++frame) {
        EXPECT_TRUE(tongue.catches()) << frame;
        EXPECT_FALSE(tongue.tick()) << frame;
    }
    EXPECT_TRUE(tongue.tick());  // the fourth frame starts it back
    tongue.back();
    EXPECT_FALSE(tongue.catches());
    EXPECT_FALSE(tongue.tick());
    EXPECT_FALSE(tongue.shoot());  // going back
    tongue.in();
    EXPECT_TRUE(tongue.shoot());
}

TEST(InsectFlight, SideHeightSpeedAndKindComeFromFreshDraws) {
    const Point topLeft{97, 0}, bottomRight{983, 1920};
    struct Case {
        std::vector<double> draws;
        int day;
        double x, y, scaleX, speedx;
        int kind;
    } cases[] = {
        // left when r > 0.5; the kind is the day's when the next r > 0.5
        {{0.9, 0.5, 0.2, 0.7}, 3, -3, 420, 1, 6, 3},
        // else right, mirrored, flying left; the kind is 1 + 3r rounded (.5 up)
        {{0.5, 0.0, 0.0, 0.5, 0.5}, 3, 1083, 100, -1, -5, 3},
        {{0.1, 0.999, 0.999, 0.2, 0.1666}, 2, 1083, 739.36, -1, -9.995, 1},
        {{0.1, 0.25, 0.6, 0.4, 0.9}, 1, 1083, 260, -1, -8, 4},
    };
    for (const Case& c : cases) {
        SequenceRandom random(c.draws);
        InsectFlight f = InsectFlight::launch(random, topLeft, bottomRight, c.day);
        EXPECT_NEAR(f.x, c.x, 1e-9);
        EXPECT_NEAR(f.y, c.y, 1e-9);
        EXPECT_EQ(f.scaleX, c.scaleX);
        EXPECT_NEAR(f.speedx, c.speedx, 1e-9);
        EXPECT_EQ(f.kind, c.kind);
    }
}

TEST(InsectFlight, HasLeftOnlyPastTheSideItFliesTo) {
    EXPECT_FALSE(InsectFlight::hasLeft(-3, 6, 97, 983));  // just launched from the left
    EXPECT_FALSE(InsectFlight::hasLeft(983, 6, 97, 983));
    EXPECT_TRUE(InsectFlight::hasLeft(984, 6, 97, 983));
    EXPECT_FALSE(InsectFlight::hasLeft(1083, -6, 97, 983));  // just launched from the right
    EXPECT_TRUE(InsectFlight::hasLeft(96, -6, 97, 983));
}

TEST(Weather, AnotherKindBringsItsBackgroundWithACroakAndTheRainAfterIt) {
    SequenceRandom random({0.7, 0.3, 0.2});
    EXPECT_FALSE(Weather::afterMeal(2, 2, random).changes);

    Weather::Change toSun = Weather::afterMeal(2, 1, random);  // draws 0.7: the first croak
    ASSERT_TRUE(toSun.changes);
    ASSERT_EQ(toSun.sounds.size(), 1u);
    EXPECT_EQ(toSun.sounds[0].name, "frog1");

    Weather::Change toRain = Weather::afterMeal(1, 4, random);  // draws 0.3: the second croak
    ASSERT_EQ(toRain.sounds.size(), 2u);
    EXPECT_EQ(toRain.sounds[0].name, "frog2");
    EXPECT_EQ(toRain.sounds[1].name, "rain");
    EXPECT_EQ(toRain.sounds[1].loops, Weather::RAIN_LOOPS);
    EXPECT_EQ(random.next(), 0.2);  // no meal drew more than its croak
}

}  // namespace
}  // namespace cz
