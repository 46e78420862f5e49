// Offscreen layers (group alpha, erase, outer glow), offscreen canvases and the
// canvas that draws into a BitmapData.
#include "CanvasTestKit.h"
#include "engine/render/cairo/CairoCanvas.h"

namespace cz {
namespace {
using namespace test;

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

TEST(CanvasLayer, EraseClearsOnlyWithinItsGroup) {
    CairoCanvas canvas(100, 100);
    canvas.drawPath(rect(0, 0, 100, 100, solid(kRed)));
    canvas.beginLayer();
    canvas.drawPath(rect(20, 20, 60, 60, solid(kBlue)));
    canvas.beginLayer();
    canvas.drawPath(circle(50, 50, 15, solid(0x000000)));
    canvas.endLayer(CompositeMode::Erase, 1);
    canvas.endLayer(CompositeMode::Normal, 1);

    EXPECT_TRUE(near(pixelAt(canvas, 50, 50), {255, 0, 0, 255}));  // the hole shows the background
    EXPECT_TRUE(near(pixelAt(canvas, 25, 25), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixelAt(canvas, 5, 5), {255, 0, 0, 255}));
}

TEST(CanvasLayer, EraseAlphaClearsPartly) {
    CairoCanvas canvas(10, 10);
    canvas.drawPath(rect(0, 0, 10, 10, solid(kBlue)));
    canvas.beginLayer();
    canvas.drawPath(rect(0, 0, 10, 10, solid(0)));
    canvas.endLayer(CompositeMode::Erase, 0.25);
    EXPECT_NEAR(pixelAt(canvas, 5, 5).a, 191, 1);
}

TEST(CanvasLayer, AlphaAppliesToTheGroupAsAWhole) {
    auto overlapAndSingle = [](bool grouped) {
        CairoCanvas canvas(60, 40);
        if (grouped)
            canvas.beginLayer();
        else
            canvas.multiplyAlpha(0.5);
        canvas.drawPath(rect(0, 0, 40, 40, solid(kRed)));
        canvas.drawPath(rect(20, 0, 40, 40, solid(kRed)));
        if (grouped) canvas.endLayer(CompositeMode::Normal, 0.5);
        return std::pair{pixelAt(canvas, 30, 20).a, pixelAt(canvas, 10, 20).a};
    };
    auto [groupOverlap, groupSingle] = overlapAndSingle(true);
    EXPECT_NEAR(groupSingle, 128, 1);
    EXPECT_EQ(groupOverlap, groupSingle);
    auto [looseOverlap, looseSingle] = overlapAndSingle(false);
    EXPECT_NEAR(looseSingle, 128, 1);
    EXPECT_NEAR(looseOverlap, 191, 1);  // each square on its own shows the other through it
}

TEST(CanvasLayer, AlphaBeforeTheLayerAppliesOnceToTheWhole) {
    CairoCanvas canvas(10, 10);
    canvas.multiplyAlpha(0.5);
    canvas.beginLayer();
    canvas.drawPath(rect(0, 0, 10, 10, solid(kRed)));
    canvas.endLayer(CompositeMode::Normal, 0.5);
    EXPECT_NEAR(pixelAt(canvas, 5, 5).a, 64, 1);
}

// Under a soft clip (a circle's antialiased edge) a layer meets the clip once,
// when it is composed, as a picture of the same drawing put through the clip
// does: the overlapping squares inside it do not each take the edge again.
TEST(CanvasLayer, ASoftClipCutsALayerOnceWhenItIsComposed) {
    auto drawing = [](Canvas& c) {
        for (int i = 0; i < 4; ++i) c.drawPath(rect(10 + i, 10 + i, 60, 60, solid(i % 2 ? kRed : kBlue)));
    };
    auto clipped = [](CairoCanvas& c) {
        c.drawPath(rect(0, 0, 80, 80, solid(0xFFFFFF)));
        c.clipPaths({circle(40, 40, 27.3, solid(0))});
    };
    CairoCanvas layered(80, 80), pictured(80, 80);
    clipped(layered);
    layered.beginLayer();
    drawing(layered);
    layered.endLayer(CompositeMode::Normal, 1);
    auto picture = pictured.createOffscreen(80, 80);
    drawing(*picture);
    clipped(pictured);
    pictured.drawCanvas(*picture, 0, 0);
    BitmapData a = layered.snapshot(), b = pictured.snapshot();
    int worst = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            Rgba p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    EXPECT_LE(worst, 1);
}

// A layer handed back when it ends, with saves and a transform still open in
// it, under a soft clip and an alpha: drawn again at its corner under the
// same clip and alpha it composes exactly as the layer did, and without one
// open there is nothing to hand back.
TEST(CanvasLayer, AKeptLayerDrawnAgainComposesAsTheLayerDid) {
    auto scene = [](CairoCanvas& c) {
        c.drawPath(rect(0, 0, 120, 90, solid(0xFFF8EC)));
        c.save();
        c.clipPaths({circle(62.4, 45.2, 38.7, solid(0))});
        c.clipRect({10, 12, 100, 70});
        c.multiplyAlpha(0.8);
    };
    CairoCanvas layered(120, 90), again(120, 90);
    scene(layered);
    layered.beginLayer();
    layered.save();
    layered.setTransform(Matrix::translation(3.5, 2.25));
    for (int i = 0; i < 4; ++i) layered.drawPath(rect(10 + 9 * i, 10 + 7 * i, 50, 40, solid(i % 2 ? kRed : kBlue)));
    Rect box;
    std::unique_ptr<Canvas> kept = layered.endLayerKept(0.6, box);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width(), int(box.width));
    EXPECT_EQ(kept->height(), int(box.height));
    layered.restore();
    scene(again);
    again.multiplyAlpha(0.6);
    again.drawCanvas(*kept, box.x, box.y);
    again.restore();
    BitmapData a = layered.snapshot(), b = again.snapshot();
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_TRUE(near(pixelAt(a, x, y), pixelAt(b, x, y), 0)) << x << "," << y;
    EXPECT_FALSE(layered.endLayerKept(1, box));
}

TEST(CanvasGlow, ColoursTheOutsideAndFadesWithDistance) {
    GlowStyle glow{Color::fromRgb(kGreen), 8, 8, 2};
    CairoCanvas canvas(120, 100);
    canvas.beginLayer();
    canvas.drawPath(rect(40, 40, 20, 20, solid(kRed)));
    canvas.endLayerWithGlow(glow, 1);

    EXPECT_TRUE(near(pixelAt(canvas, 50, 50), {255, 0, 0, 255}));  // the shape stays on top
    Rgba justOutside = pixelAt(canvas, 60, 50);
    EXPECT_TRUE(near(justOutside, {0, 255, 0, justOutside.a}));
    EXPECT_GT(justOutside.a, 200);  // strength 2 saturates next to the edge
    int previous = 256;
    for (int x = 60; x < 72; ++x) {
        int a = pixelAt(canvas, x, 50).a;
        EXPECT_LE(a, previous) << "at x = " << x;
        previous = a;
    }
    EXPECT_LT(previous, justOutside.a / 2);
    const int reach = int(glow.reach().x);
    EXPECT_GT(pixelAt(canvas, 60 + reach - 4, 50).a, 0);
    EXPECT_EQ(pixelAt(canvas, 60 + reach, 50).a, 0);
    EXPECT_EQ(pixelAt(canvas, 50, 60 + reach).a, 0);
}

TEST(CanvasGlow, LayerAlphaDimsShapeAndGlowTogether) {
    CairoCanvas canvas(100, 100);
    canvas.beginLayer();
    canvas.drawPath(rect(40, 40, 20, 20, solid(kRed)));
    canvas.endLayerWithGlow({Color::fromRgb(kGreen), 8, 8, 2}, 0.5);
    EXPECT_TRUE(near(pixelAt(canvas, 50, 50), {255, 0, 0, 128}));  // no green showing through
}

TEST(CanvasOffscreen, DrawCanvasCopiesPixelsAtADevicePosition) {
    CairoCanvas screen(100, 100);
    std::unique_ptr<Canvas> cache = screen.createOffscreen(20, 10);
    ASSERT_EQ(cache->width(), 20);
    cache->drawPath(circle(10, 5, 6, Paint::solid(Color::fromRgb(kBlue, 0.6))));

    screen.transform(Matrix::compose(7, 3, 3, 3, 30));  // ignored by drawCanvas
    screen.drawCanvas(*cache, 30, 40);

    BitmapData from = cache->snapshot(), to = screen.snapshot();
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            ASSERT_EQ(to.data()[(y + 40) * to.width() + x + 30], from.data()[y * from.width() + x]) << x << "," << y;
    EXPECT_EQ(pixelAt(to, 29, 45).a, 0);
}

TEST(CanvasOffscreen, DrawCanvasHonoursClipAndAlpha) {
    CairoCanvas screen(40, 10);
    std::unique_ptr<Canvas> cache = screen.createOffscreen(40, 10);
    cache->clear(Color::fromRgb(kRed));
    screen.clipRect({0, 0, 20, 10});
    screen.multiplyAlpha(0.5);
    screen.drawCanvas(*cache, 0, 0);
    EXPECT_NEAR(pixelAt(screen, 5, 5).a, 128, 1);
    EXPECT_EQ(pixelAt(screen, 25, 5).a, 0);
}

TEST(CanvasOnBitmap, DrawsIntoThePixelsAndBumpsTheVersion) {
    BitmapData target(30, 30);
    CairoCanvas canvas(target);
    std::uint64_t before = target.version();
    canvas.drawPath(rect(0, 0, 10, 10, solid(kGreen)));
    std::uint64_t afterFirst = target.version();
    EXPECT_GT(afterFirst, before);
    EXPECT_EQ(target.getPixel32(5, 5), 0xFF00FF00u);
    canvas.drawPath(rect(10, 10, 10, 10, solid(kGreen)));
    EXPECT_GT(target.version(), afterFirst);
    EXPECT_EQ(target.getPixel32(15, 15), 0xFF00FF00u);
}

}  // namespace
}  // namespace cz
