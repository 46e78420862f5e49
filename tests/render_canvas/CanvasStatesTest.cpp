// The state both canvas backends keep: what the clip's device bounds promise
// (the cairo backend blits under an exact whole-pixel rectangle; the browser's
// sizes its layers by them) and how layers and saves nest.
#include <gtest/gtest.h>

#include "engine/render/CanvasStates.h"

namespace cz {
namespace {

VectorPath square(double x, double y, double size) {
    VectorPath p;
    p.commands = {{PathCommand::Op::Move, {{x, y}}},
                  {PathCommand::Op::Line, {{x + size, y}}},
                  {PathCommand::Op::Line, {{x + size, y + size}}},
                  {PathCommand::Op::Close, {}}};
    return p;
}

TEST(CanvasStates, ClipBoundsAreExactOnlyForWholePixelRectanglesAndComeBackOnRestore) {
    CanvasStates s(100, 80);
    s.setTransform(Matrix::translation(10, 5));
    EXPECT_TRUE(s.clipRect({0, 0, 40, 30}));
    EXPECT_EQ(s.top().clip, (Rect{10, 5, 40, 30}));
    EXPECT_TRUE(s.top().clipIsRect);

    s.save();
    s.setTransform(Matrix::compose(30, 20, 1, 1, 45));
    EXPECT_TRUE(s.clipPaths({square(0, 0, 10)}));
    EXPECT_FALSE(s.top().clipIsRect);
    EXPECT_NEAR(s.top().clip.width, 14.142, 1e-3);  // the turned square's box, within the first clip
    EXPECT_TRUE(s.visible());

    s.setTransform(Matrix::scaling(0, 1));
    EXPECT_FALSE(s.clipRect({0, 0, 5, 5}));  // nothing for the backend to clip: nothing shows at all
    EXPECT_FALSE(s.visible());
    EXPECT_TRUE(s.restore());
    EXPECT_EQ(s.top().clip, (Rect{10, 5, 40, 30}));
    EXPECT_TRUE(s.top().clipIsRect);
    EXPECT_TRUE(s.drawable());

    s.setTransform(Matrix::translation(0.5, 0));
    s.clipRect({20, 10, 10, 10});
    EXPECT_FALSE(s.top().clipIsRect);  // half a pixel off the grid
}

TEST(CanvasStates, ALayerEndsWithTheSavesLeftOpenInItAndRestoresNeverCrossIt) {
    CanvasStates s(100, 80);
    EXPECT_EQ(s.endLayer(), -1);
    s.multiplyAlpha(0.5);
    s.beginLayer({10, 10, 20, 20});
    EXPECT_EQ(s.top().alpha, 1);
    EXPECT_TRUE(s.inLayer());
    s.save();
    s.save();
    EXPECT_TRUE(s.restore());
    s.save();
    EXPECT_EQ(s.openLayer()->clip, (Rect{10, 10, 20, 20}));
    EXPECT_EQ(s.endLayer(), 2);
    EXPECT_FALSE(s.inLayer());
    EXPECT_EQ(s.top().alpha, 0.5);
    EXPECT_EQ(s.depth(), 1u);

    s.beginLayer({0, 0, 5, 5});
    EXPECT_FALSE(s.restore());
    EXPECT_EQ(s.endLayer(), 0);
    EXPECT_FALSE(s.restore());  // nothing saved below
}

}  // namespace
}  // namespace cz
