// The fixture symbol with every drawing feature, drawn by the tree walker and
// checked at chosen pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/host/Runtime.h"
#include "engine/render/cairo/CairoPicture.h"

namespace cz {
namespace {

struct Rgb {
    int r, g, b, a;
};
// Splits a packed ARGB pixel, alpha in the top byte, into channels the tests can compare one by
// one.
Rgb at(const BitmapData& b, int x, int y) {
    Argb p = b.getPixel32(x, y);
    return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255), int(p >> 24)};
}

class FeaturesTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test reads a null clip or a
    // picture lacking its fonts.
    void SetUp() override {
        ASSERT_TRUE(rt.library().loadDirectory("tests/fixtures/library")) << rt.library().errorText();
        ASSERT_EQ(drawn.fonts.missing(), "");
        clip = rt.library().create("render_features");
        ASSERT_TRUE(clip);
        drawn.drawFull(*clip, Color::fromRgb(0xffffff));
    }
    Runtime rt;
    CairoPicture drawn{600, 400};
    // Refers into drawn, which must therefore stay declared above it.
    const BitmapData& picture = drawn.picture;
    MovieClipPtr clip;
};

TEST_F(FeaturesTest, EraseInsideALayerShowsWhatLiesBeneathTheGroup) {
    Rgb hole = at(picture, 120, 120);  // centre of the erased circle: the gradient shows
    EXPECT_GT(hole.r, 150);
    EXPECT_LT(hole.g, 40);
    Rgb square = at(picture, 50, 50);
    EXPECT_GT(square.g, 240);
    EXPECT_LT(square.r, 20);
}

TEST_F(FeaturesTest, MaskClipsToItsShapeAndIsNotDrawnItself) {
    Rgb inside = at(picture, 400, 140);
    EXPECT_GT(inside.r, 240);
    EXPECT_GT(inside.b, 240);
    // White would give a green near 255, so a value under 40 shows the square was cut away here.
    Rgb outsideMask = at(picture, 310, 50);  // on the white square, outside the circle
    EXPECT_LT(outsideMask.g, 40);
}

TEST_F(FeaturesTest, RoundCapsReachPastTheEndPoint) {
    Rgb cap = at(picture, 44, 340);
    EXPECT_LT(cap.r, 110);
    EXPECT_LT(cap.g, 80);
    // Fourteen pixels further left the dark stroke must have ended, which bounds the cap's reach
    // from the other side.
    Rgb beyond = at(picture, 30, 340);
    EXPECT_GT(beyond.r, 200);  // the red end of the gradient
}

TEST_F(FeaturesTest, GlowColoursJustOutsideTheShapeAndFades) {
    Rgb near = at(picture, 553, 320);
    EXPECT_GT(near.g, near.r);
    EXPECT_GT(near.g, near.b - 60);
    // The same row 37 pixels further out, where the green must have died away.
    Rgb far = at(picture, 590, 320);
    EXPECT_LT(far.g, 60);
}

// Counts nearly white pixels, right and bottom bounds excluded; the first box holds 180 x 40 =
// 7200, of which over 200 must be text.
TEST_F(FeaturesTest, LatinAndChineseTextLeaveInk) {
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int white = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb p = at(picture, x, y);
                white += p.r > 220 && p.g > 220 && p.b > 220;
            }
        return white;
    };
    EXPECT_GT(inkIn(300, 250, 480, 290), 200);
    EXPECT_GT(inkIn(300, 300, 480, 345), 200);
}

TEST_F(FeaturesTest, SameFrameTwiceGivesTheSamePixels) {
    BitmapData again(600, 400, false);
    CairoCanvas c2(again);
    c2.clear(Color::fromRgb(0xffffff));
    // The renderer that drew the first picture is used again, so anything it kept from that pass
    // must not alter the second; the comparison allows no tolerance, alpha bytes included.
    drawn.renderer.renderFull(*clip, c2, Matrix{});
    EXPECT_EQ(0, std::memcmp(picture.data(), again.data(), size_t(600) * 400 * 4));
}

}  // namespace
}  // namespace cz
