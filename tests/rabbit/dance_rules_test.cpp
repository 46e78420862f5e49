#include <gtest/gtest.h>

#include "engine/time/Random.h"
#include "scenes/rabbit/DanceRules.h"

namespace cz {
namespace {

TEST(DanceRules, TapsAreJudgedByTheFaceFrame) {
    struct Case {
        int frame;
        dance::Tap tap;
    } cases[] = {{1, dance::Tap::Early}, {15, dance::Tap::Early}, {16, dance::Tap::InTime},  {22, dance::Tap::InTime},
                 {23, dance::Tap::Late}, {30, dance::Tap::Late},  {31, dance::Tap::Nothing}, {49, dance::Tap::Nothing}};
    for (auto& c : cases) EXPECT_EQ(dance::judge(c.frame), c.tap) << "frame " << c.frame;
}

TEST(DanceRules, TheFaceAreaLeavesMarginsAndAQuarterOfTheStageInPixels) {
    // A 1080 x 1920 stage: the scene at (540, 960) sees -540..540 by -960..960.
    auto a = dance::faceArea({-540, -960}, {540, 960}, 1920);
    EXPECT_EQ(a.p0, (Point{-440, -660}));
    EXPECT_DOUBLE_EQ(a.pw, 880);
    EXPECT_DOUBLE_EQ(a.ph, 1240);
    // A phone of 540 x 960 pixels sees the same design, with a smaller quarter.
    EXPECT_DOUBLE_EQ(dance::faceArea({-540, -960}, {540, 960}, 960).ph, 1480);
}

TEST(DanceRules, FacesInTheDancersBoxMoveAboveOrBelowIt) {
    auto area = dance::faceArea({-540, -960}, {540, 960}, 1920);
    struct Case {
        std::vector<double> draws;
        Point place;
    } cases[] = {
        {{0.0, 0.0}, {-440, -660}},      // outside the box: kept
        {{0.5, 0.35}, {0, -660 + 150}},  // in the box above its middle: a new draw above it
        {{0.5, 0.6}, {0, 400 + 50}},     // in the box below its middle: 400 to 500
    };
    for (auto& c : cases) {
        std::vector<double> draws = c.draws;
        draws.push_back(0.5);
        SequenceRandom r(draws);
        Point p = dance::placeFace(area, r);
        EXPECT_NEAR(p.x, c.place.x, 1e-6);
        EXPECT_NEAR(p.y, c.place.y, 1e-6);
    }
    SeededRandom seeded(7);
    for (int i = 0; i < 2000; ++i) {
        Point p = dance::placeFace(area, seeded);
        EXPECT_FALSE(std::abs(p.x) < dance::DANCER_HALF_WIDTH && std::abs(p.y) < dance::DANCER_HALF_HEIGHT)
            << p.x << ", " << p.y;
    }
}

TEST(DanceRules, RandomChoicesAndTheirEnds) {
    struct Case {
        double r;
        int song, move, kick;
    } cases[] = {{0.0, 2, 2, 1}, {0.5, 2, 4, 4}, {0.51, 1, 4, 4}, {0.099, 2, 2, 1}, {0.1, 2, 2, 2}, {0.999, 1, 5, 6}};
    for (auto& c : cases) {
        SequenceRandom r({c.r});
        EXPECT_EQ(dance::song(r), c.song) << c.r;
        EXPECT_EQ(dance::move(r), c.move) << c.r;
        EXPECT_EQ(dance::kick(r), c.kick) << c.r;
    }
}

}  // namespace
}  // namespace cz
