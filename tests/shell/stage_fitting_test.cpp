// Fitting the design to the stage: the game clip's scale and x after 100 ms,
// the screen record after 500 ms, and a back button at the visible left edge.
#include <gtest/gtest.h>

#include "engine/display/Shape.h"
#include "game/ScreenEdges.h"
#include "game/ScreenSolution.h"
#include "tests/support/GameRun.h"

namespace cz {
namespace {

// One stage size with the fit expected for it. The scale is height / 1920, and x centres the 1080
// wide design, so it goes negative when the scaled design is wider than the stage: 540 - 540 *
// 1.21875 = -118.125 for 1080 x 2340.
struct Fit {
    int width, height;
    double scale, x;
    bool isPad;
};

TEST(StageFitting, FillsTheHeightAndCentresTheDesign) {
    for (Fit f : {Fit{1080, 1920, 1, 0, false}, Fit{1536, 2048, 2048.0 / 1920, 192, true},
                  Fit{1080, 2340, 1.21875, -118.125, false},
                  Fit{1000, 1400, 1400.0 / 1920, 500 - 540 * 1400.0 / 1920, false}}) {
        SCOPED_TRACE(testing::Message() << f.width << "x" << f.height);
        test::GameRun run(f.width, f.height);
        ASSERT_TRUE(run.start());
        MovieClip& game = run.game();
        run.ms(60);
        EXPECT_EQ(game.scaleX(), 1) << "not fitted before 100 ms";
        // Now at least 120 ms in, past the fit at 100 ms; the 400 ms further down pass the 500 ms
        // mark of the screen record in the same way.
        run.ms(60);
        EXPECT_DOUBLE_EQ(game.scaleX(), f.scale);
        EXPECT_DOUBLE_EQ(game.scaleY(), f.scale);
        EXPECT_NEAR(game.x(), f.x, 1e-9);
        EXPECT_EQ(game.y(), 0);

        run.ms(400);
        auto& screen = ScreenSolution::getInstance();
        EXPECT_EQ(screen.curW, f.width);
        EXPECT_EQ(screen.curH, f.height);
        EXPECT_DOUBLE_EQ(screen.scale, f.scale);
        // The record's scaleX and scaleY are plain ratios per axis, unlike scale, which follows
        // the height alone.
        EXPECT_DOUBLE_EQ(screen.scaleX, f.width / 1080.0);
        EXPECT_DOUBLE_EQ(screen.scaleY, f.height / 1920.0);
        EXPECT_EQ(screen.isPad, f.isPad);

        // A button 100 units wide sits 60 units right of the visible left edge.
        auto button = std::make_shared<Shape>();
        button->graphics().beginFill(0);
        button->graphics().drawRect(-50, -50, 100, 100);
        game.addChild(button);
        placeAtLeftEdge(*button);
        // The visible left edge in the game's own units is -x / scale. For 1536 x 2048 that is
        // -180, so the button goes to -120, which is 192 - 128 = 64 stage units, or 60 * scale.
        EXPECT_NEAR(button->x(), -f.x / f.scale + 60, 1e-9);
        EXPECT_NEAR(button->localToGlobal({0, 0}).x, 60 * f.scale, 1e-9);
        placeAtRightEdge(*button);
        EXPECT_NEAR(button->localToGlobal({0, 0}).x, f.width - 60 * f.scale, 1e-9);
    }
}

TEST(StageFitting, AResizeRefitsTheGameButKeepsTheStartUpRecord) {
    test::GameRun run(1080, 1920);
    ASSERT_TRUE(run.start());
    run.ms(600);
    // The resize is only posted, so a frame has to run before the new fit can be read.
    run.rt->postResize(1536, 2048);
    run.frames(1);
    EXPECT_DOUBLE_EQ(run.game().scaleX(), 2048.0 / 1920);
    EXPECT_DOUBLE_EQ(run.game().x(), 192);
    auto& screen = ScreenSolution::getInstance();
    // The record still describes the 1080 x 1920 start, although the new size alone would count as
    // a pad.
    EXPECT_EQ(screen.curW, 1080);
    EXPECT_FALSE(screen.isPad);
}

}  // namespace
}  // namespace cz
