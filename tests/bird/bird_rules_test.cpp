// The bird's rules on their own: food kinds and the surprise after each, and
// how the bird walks, turns at the landscape's ends and stops by its food.
#include <gtest/gtest.h>

#include "engine/time/Random.h"
#include "scenes/bird/BirdWalk.h"
#include "scenes/bird/FoodKinds.h"

namespace cz {
namespace {

TEST(FoodKinds, EachKindHasItsSurpriseAndFloatingFoodIsAlwaysTheRocket) {
    const char* expected[] = {"baozha", "freeze", "rocket", "round", "paopao"};
    for (int kind = 1; kind <= 5; ++kind) {
        EXPECT_EQ(FoodKinds::effectAfter(kind, false), expected[kind - 1]);
        EXPECT_EQ(FoodKinds::effectAfter(kind, true), "rocket");
    }
}

TEST(FoodKinds, NewKindsRoundHalfUpAndTheFifthFoodStartsAsKindOne) {
    // The values sit on both sides of the rounding steps of 1 + 4r: 0.124 gives 1.496 and kind 1,
    // 0.125 gives 1.5 and kind 2, 0.624 gives 3.496 and kind 3, 0.625 gives 3.5 and kind 4.
    SequenceRandom random({0.124, 0.125, 0.624, 0.625, 0.999});
    int kinds[5];
    for (int& k : kinds) k = FoodKinds::draw(random);
    EXPECT_EQ(std::vector<int>(kinds, kinds + 5), (std::vector<int>{1, 2, 3, 4, 5}));

    // 0.99 draws kind 5, so the one food set to kind 1, bt5 at index 4, stands out from the rest.
    SequenceRandom high({0.99});
    std::vector<int> atSetUp = FoodKinds::atSetUp(high);
    ASSERT_EQ(atSetUp.size(), 27u);
    for (int i = 0; i < 27; ++i) EXPECT_EQ(atSetUp[std::size_t(i)], i == 4 ? 1 : 5) << "bt" << i + 1;
}

TEST(BirdWalk, StandsUntilItsFirstWalkThenScrollsAgainstItsWay) {
    BirdWalk walk;
    double x = 0;
    const BirdWalk::Range range{-100, 100};
    EXPECT_TRUE(walk.standing());
    EXPECT_EQ(walk.step(x, range), BirdWalk::Frame::Standing);
    EXPECT_EQ(x, 0);
    walk.startRight();
    EXPECT_EQ(walk.step(x, range), BirdWalk::Frame::Scrolled);
    // x is the landscape's position, not the bird's: walking right moves the ground left.
    EXPECT_EQ(x, -BirdWalk::STEP);
}

TEST(BirdWalk, TurnsRoundAtEitherEndAndWalksBack) {
    const BirdWalk::Range range{-25, 25};
    BirdWalk walk;
    double x = 0;
    walk.startRight();
    EXPECT_EQ(walk.step(x, range), BirdWalk::Frame::Scrolled);
    EXPECT_EQ(walk.step(x, range), BirdWalk::Frame::Scrolled);
    EXPECT_EQ(x, -20);
    EXPECT_EQ(walk.step(x, range), BirdWalk::Frame::TurnAtEnd);  // -30 would leave the range
    EXPECT_EQ(x, -20);
    // The speed is reversed as soon as the turn begins, while the direction changes only with
    // turned().
    EXPECT_EQ(walk.speedx(), BirdWalk::STEP);
    for (int i = 0; i < BirdWalk::TURN_FRAMES; ++i) EXPECT_EQ(walk.step(x, range), BirdWalk::Frame::Held);
    walk.turned();
    EXPECT_EQ(walk.direction(), BirdWalk::LEFT);
    for (int i = 0; i < 4; ++i) walk.step(x, range);
    // Four steps of 10 from -20; a fifth would reach 30, past the limit of 25.
    EXPECT_EQ(x, 20);
    EXPECT_EQ(walk.step(x, range), BirdWalk::Frame::TurnAtEnd);
    walk.turned();  // the turn animation ends before its frames are up
    EXPECT_EQ(walk.step(x, range), BirdWalk::Frame::Scrolled);
    EXPECT_EQ(x, 10);
}

TEST(BirdWalk, AtAnEndItWalksOnItselfToFoodFurtherThatWay) {
    const BirdWalk::Range range{-10, 10};
    BirdWalk walk;
    // The landscape is already at its lower limit, so a step to the right would need -20.
    double x = -10;
    walk.startRight();
    EXPECT_TRUE(walk.ahead(50));
    EXPECT_FALSE(walk.ahead(-50));
    EXPECT_EQ(walk.step(x, range, true), BirdWalk::Frame::WalkedOn);
    EXPECT_EQ(x, -10);
    EXPECT_EQ(walk.birdStep(), BirdWalk::STEP);  // the bird steps right itself
    EXPECT_EQ(walk.step(x, range, false), BirdWalk::Frame::TurnAtEnd);
}

TEST(BirdWalk, AMealHoldsItUntilReleasedOnTheWayItFaces) {
    BirdWalk walk;
    double x = 0;
    const BirdWalk::Range range{-1000, 1000};
    walk.turnToward(-50);  // food on the left of a bird facing right
    EXPECT_TRUE(walk.facesAwayFrom(-50));
    walk.turned();
    walk.hold();
    // More steps than a turn could take show that this hold does not count down; only walkOn()
    // ends it.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(walk.step(x, range), BirdWalk::Frame::Held);
    EXPECT_EQ(walk.holdcount(), BirdWalk::HELD);
    walk.walkOn();
    EXPECT_EQ(walk.step(x, range), BirdWalk::Frame::Scrolled);
    EXPECT_EQ(x, BirdWalk::STEP);  // facing left, the landscape moves right
}

TEST(BirdWalk, GroundTapsTurnOrWalkTowardTheTap) {
    BirdWalk walk;
    EXPECT_EQ(walk.toGround(0), BirdWalk::Steer::None);
    EXPECT_EQ(walk.toGround(300), BirdWalk::Steer::Walk);
    EXPECT_EQ(walk.speedx(), -BirdWalk::STEP);
    EXPECT_EQ(walk.toGround(-300), BirdWalk::Steer::Turn);
    EXPECT_EQ(walk.speedx(), BirdWalk::STEP);
    // A turn sets the hold itself, so the bird stands still while its turning clip plays.
    EXPECT_EQ(walk.holdcount(), BirdWalk::TURN_FRAMES);
}

// The food comes first, the bird second. A distance of exactly 200 is not yet reached, 199.9 is.
// The stand-off is the place 200 from the food on the bird's side: 290 - 200 = 90, or -90 + 200 =
// 110.
TEST(BirdWalk, StopsTwoHundredFromItsFoodOnTheNearSide) {
    EXPECT_FALSE(BirdWalk::reached(300, 100));
    EXPECT_TRUE(BirdWalk::reached(299.9, 100));
    EXPECT_TRUE(BirdWalk::reached(-99.9, 100));
    EXPECT_EQ(BirdWalk::standOff(290, 100), 90);
    EXPECT_EQ(BirdWalk::standOff(-90, 100), 110);
}

TEST(BirdWalk, RangeKeepsTheGroundOverTheVisibleWidth) {
    // The meadow's grass at landscape x 0, and a 1080-wide screen with the bird's home in its middle.
    BirdWalk::Range range = BirdWalk::Range::covering(-3200, 1800, -1238, -158);
    EXPECT_EQ(range.min, -1958);
    EXPECT_EQ(range.max, 1962);
    EXPECT_TRUE(range.holds(0));
    EXPECT_FALSE(range.holds(1963));
}

}  // namespace
}  // namespace cz
