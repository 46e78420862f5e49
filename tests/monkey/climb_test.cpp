// The monkey's climb frame by frame: a jump's rise, the rocks the climb adds
// every 800, and the background that stops at its top and gives the height
// climbed beyond it back first.
#include <gtest/gtest.h>

#include "scenes/monkey/Climb.h"

namespace cz {
namespace {

constexpr double kGround = 1698;

// A jump from rest: rises of 45, 44, ... 1, then falls of 1, 2, ... until it has
// fallen `fall`; returns how many rocks the climb asked for.
int jump(Climb& climb, double& bgY, double fall) {
    int rocks = 0;
    for (int vy = -45; vy < 0; ++vy) rocks += climb.step(-vy, false, bgY);
    double fallen = 0;
    for (int vy = 0; fallen < fall; ++vy) {
        rocks += climb.step(-vy, vy > 0, bgY);
        fallen += vy;
    }
    return rocks;
}

TEST(Climb, AJumpRises1035AndTheFirstRockComesPast800) {
    Climb climb;
    double bg = kGround;
    int rocks = 0, frameOfRock = 0;
    for (int vy = -45, frame = 1; vy < 0; ++vy, ++frame)
        if (climb.step(-vy, false, bg)) {
            ++rocks;
            frameOfRock = frame;
        }
    EXPECT_DOUBLE_EQ(climb.sy, 1035);
    EXPECT_DOUBLE_EQ(bg, kGround + 1035);
    EXPECT_EQ(rocks, 1);
    // 45 + 44 + ... + 25 = 735, + 24 = 759, + 23 = 782, + 22 = 804 on frame 24.
    EXPECT_EQ(frameOfRock, 24);
    EXPECT_DOUBLE_EQ(climb.addSy, 804);
}

TEST(Climb, RocksComeEvery800OfNetClimbNotOfTravel) {
    Climb climb;
    double bg = kGround;
    // Up 1035 and all the way down again: one rock, and none on the way down.
    EXPECT_EQ(jump(climb, bg, 1035), 1);
    EXPECT_DOUBLE_EQ(climb.sy, 0);
    EXPECT_DOUBLE_EQ(bg, kGround);
    // The same jump again: the net climb never passes 804 + 800.
    EXPECT_EQ(jump(climb, bg, 1035), 0);
    // Jumps that each land 804 higher (a fall of 1 + 2 + ... + 21): each passes
    // the last rock's height + 800 once.
    climb = Climb{};
    bg = kGround;
    EXPECT_EQ(jump(climb, bg, 231), 1);
    EXPECT_EQ(jump(climb, bg, 231), 1);
    EXPECT_DOUBLE_EQ(climb.sy, 1608);
    EXPECT_DOUBLE_EQ(climb.addSy, 1608);
    EXPECT_EQ(jump(climb, bg, 231), 1);
}

TEST(Climb, BackgroundStopsAtItsTopAndGivesTheRestBackFirst) {
    Climb climb;
    double bg = Climb::BG_TOP - 10;
    climb.step(30, false, bg);  // would pass the top: counted instead
    EXPECT_DOUBLE_EQ(bg, Climb::BG_TOP - 10);
    EXPECT_DOUBLE_EQ(climb.holdDis, 30);
    climb.step(20, false, bg);
    EXPECT_DOUBLE_EQ(climb.holdDis, 50);
    // Falling gives the counted height back before the background moves.
    climb.step(-40, true, bg);
    EXPECT_DOUBLE_EQ(climb.holdDis, 10);
    EXPECT_DOUBLE_EQ(bg, Climb::BG_TOP - 10);
    climb.step(-40, true, bg);
    EXPECT_DOUBLE_EQ(climb.holdDis, -30);
    climb.step(-40, true, bg);
    EXPECT_DOUBLE_EQ(bg, Climb::BG_TOP - 50);
    // Below the top a rise moves the background again.
    climb.step(5, false, bg);
    EXPECT_DOUBLE_EQ(bg, Climb::BG_TOP - 45);
}

}  // namespace
}  // namespace cz
