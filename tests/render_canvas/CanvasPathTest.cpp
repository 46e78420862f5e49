// Vector drawing through the cairo canvas: fills, strokes, gradients, transforms,
// clips, global alpha, bitmaps, and that the surface survives calls cairo refuses.
#include <cmath>
#include <cstring>
#include <functional>

#include "CanvasTestKit.h"
#include "engine/render/Fonts.h"
#include "engine/render/cairo/CairoCanvas.h"

namespace cz {
namespace {
using namespace test;

// Draws small scenes on in-memory cairo canvases and checks them by reading pixels back. A test
// builds a VectorPath with the kit's helpers, passes it to drawPath under some transform, clip or
// alpha, and then probes the result with pixelAt, inked or near. Coordinates are picked so that
// right and wrong geometry give different answers at the probed pixel. Loops over cases make a new
// canvas per pass, so ink from one case can't satisfy the next; the turning-gradient test also
// keeps one canvas on purpose, to compare it with new ones.
constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

TEST(CanvasFill, CircleCoversItsCentreAndNothingOutside) {
    CairoCanvas canvas(100, 100);
    canvas.drawPath(circle(50, 50, 30, solid(kRed)));
    EXPECT_TRUE(near(pixelAt(canvas, 50, 50), {255, 0, 0, 255}));
    // The circle spans y 20 to 80, so row 22 is just inside the top edge and row 15 is 5 pixels
    // above it.
    EXPECT_TRUE(near(pixelAt(canvas, 50, 22), {255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(canvas, 50, 15).a, 0);
    EXPECT_EQ(pixelAt(canvas, 75, 75).a, 0);  // inside the bounding box, outside the circle
}

// Both circles wind the same way, so the middle has winding number 2. Non-zero counts that as
// inside; even-odd sees an even number of crossings and leaves a hole.
TEST(CanvasFill, FillRuleDecidesWhetherARingHasAHole) {
    for (bool evenOdd : {false, true}) {
        SCOPED_TRACE(evenOdd ? "even-odd" : "non-zero");
        VectorPath ring = circle(50, 50, 40, solid(kBlue));
        appendCircle(ring, 50, 50, 20);  // same direction: non-zero fills the middle too
        ring.evenOdd = evenOdd;
        CairoCanvas canvas(100, 100);
        canvas.drawPath(ring);
        // This point is 32 from the centre, between the radii 20 and 40, so it must be blue under
        // either rule.
        EXPECT_TRUE(inked(canvas, 50, 18));
        EXPECT_EQ(inked(canvas, 50, 50), !evenOdd);
    }
}

TEST(CanvasFill, QuadraticCurveReachesHalfwayToItsControlPoint) {
    VectorPath arch;
    using Op = PathCommand::Op;
    // Close adds the chord back to (10, 50), so the filled area lies between that chord and the
    // curve. At t = 0.5 the curve is at y = 0.25 * 50 + 0.5 * 10 + 0.25 * 50 = 30, which puts row
    // 32 inside and row 27 outside.
    arch.commands = {{Op::Move, {{10, 50}}}, {Op::Quad, {{50, 10}, {90, 50}}}, {Op::Close, {}}};
    arch.fill = solid(kRed);
    CairoCanvas canvas(100, 60);
    canvas.drawPath(arch);
    EXPECT_TRUE(inked(canvas, 50, 32));  // the apex of this quadratic is y = 30
    EXPECT_FALSE(inked(canvas, 50, 27));
}

TEST(CanvasStroke, CapsDecideWhatLiesPastTheEnds) {
    struct Case {
        LineCap cap;
        // The line ends at x = 80 and is 20 wide, so a round cap is a half disc of radius 10 and a
        // square cap a block reaching x = 90. The corner probe is about 10.6 from the end point at
        // its pixel centre: outside the disc, inside the block.
        bool pastEnd, pastCorner;
    } cases[] = {{LineCap::Round, true, false}, {LineCap::Square, true, true}, {LineCap::None, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cap));
        Stroke stroke = strokeOf(20, solid(kBlue), c.cap);
        CairoCanvas canvas(120, 100);
        canvas.drawPath(polyline({{20, 50}, {80, 50}}, stroke));
        EXPECT_TRUE(inked(canvas, 70, 50));
        EXPECT_EQ(inked(canvas, 84, 50), c.pastEnd);
        EXPECT_EQ(inked(canvas, 87, 57), c.pastCorner);  // 7 past the end and 7 off the axis
    }
}

TEST(CanvasStroke, JoinsShapeTheOuterCorner) {
    struct Case {
        LineJoin join;
        // Row 12 is reached by the miter alone. Row 16 lies under the round top at 15 but still
        // above the flat bevel edge, so the two probes together tell the three joins apart.
        bool nearTip, belowRoundTop;
    } cases[] = {{LineJoin::Miter, true, true}, {LineJoin::Round, false, true}, {LineJoin::Bevel, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.join));
        // A 53-degree apex at (50, 20): a miter reaches y = 8.8, a round join y = 15,
        // a bevel y = 17.8.
        Stroke stroke = strokeOf(10, solid(kBlue), LineCap::None, c.join);
        CairoCanvas canvas(100, 100);
        // Half the apex angle has a sine of 0.447, so the miter is 1 / 0.447 = 2.24 line widths
        // long. strokeOf leaves miterLimit at the default of Stroke, and the miter case holds only
        // if that default admits 2.24.
        canvas.drawPath(polyline({{20, 80}, {50, 20}, {80, 80}}, stroke));
        EXPECT_EQ(inked(canvas, 50, 12), c.nearTip);
        EXPECT_EQ(inked(canvas, 50, 16), c.belowRoundTop);
    }
}

// A path's bounds hold every pixel its stroke inks (the renderer repaints and
// pictures by them), and stay half the width around a right-angled corner.
TEST(CanvasStroke, BoundsHoldMiterTipsAndSlantedSquareCaps) {
    struct Case {
        const char* what;
        LineCap cap;
        LineJoin join;
        std::vector<Point> points;
        // The miter limit, compared with 1 / sin(half the corner angle). The first apex gives
        // 2.09, below its limit of 4, and keeps its tip; the second gives 2.93, above its limit of
        // 2, and falls back to a bevel.
        double limit;
    } cases[] = {
        {"sharp miter", LineCap::None, LineJoin::Miter, {{40, 150}, {100, 40}, {160, 150}}, 4},
        {"miter past its limit", LineCap::None, LineJoin::Miter, {{60, 150}, {100, 40}, {140, 150}}, 2},
        {"miter of a closed triangle",
         LineCap::None,
         LineJoin::Miter,
         {{50, 150}, {100, 50}, {150, 150}, {50, 150}},
         10},
        {"slanted square caps", LineCap::Square, LineJoin::Round, {{60, 60}, {140, 140}}, 3},
        {"round", LineCap::Round, LineJoin::Round, {{40, 150}, {100, 40}, {160, 150}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stroke stroke = strokeOf(24, solid(kBlue), c.cap, c.join);
        stroke.miterLimit = c.limit;
        VectorPath path = polyline(c.points, stroke);
        CairoCanvas canvas(200, 200);
        canvas.drawPath(path);
        Rect b = path.bounds();
        // One snapshot serves the whole scan; probing through the canvas overload would take a new
        // one for each of the 40,000 pixels.
        BitmapData pixels = canvas.snapshot();
        // Counts pixels with even the faintest alpha whose whole 1x1 square misses the bounds. A
        // pixel that straddles the border is allowed, since antialiasing may tint it.
        int outside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (pixelAt(pixels, x, y).a > 0 && !b.intersects({double(x), double(y), 1, 1})) ++outside;
        EXPECT_EQ(outside, 0) << "bounds " << b.x << "," << b.y << " " << b.width << "x" << b.height;
    }
    // The loop above would also pass with bounds that are far too large, so this part pins the
    // exact size. Half the width of 10 goes on each side: x = 20 - 5 = 15, width = 60 + 10 = 70,
    // height = 40 + 10 = 50.
    Stroke square = strokeOf(10, solid(kBlue), LineCap::Square, LineJoin::Miter);
    Rect box = polyline({{20, 20}, {80, 20}, {80, 60}, {20, 60}, {20, 20}}, square).bounds();
    EXPECT_DOUBLE_EQ(box.x, 15);
    EXPECT_DOUBLE_EQ(box.width, 70);
    EXPECT_DOUBLE_EQ(box.height, 50);
}

TEST(CanvasStroke, DashesLeaveGapsAlongTheLine) {
    // Ten on, ten off from x = 0 gives ink over 0 to 10 and 20 to 30. Without caps the dashes end
    // exactly there, and the probes at 5, 15 and 25 hit the middle of a dash, a gap and a dash.
    Stroke stroke = strokeOf(6, solid(kBlue), LineCap::None, LineJoin::Round, {10, 10});
    CairoCanvas canvas(100, 20);
    canvas.drawPath(polyline({{0, 10}, {100, 10}}, stroke));
    EXPECT_TRUE(inked(canvas, 5, 10));
    EXPECT_FALSE(inked(canvas, 15, 10));
    EXPECT_TRUE(inked(canvas, 25, 10));
}

TEST(CanvasGradient, EndsTakeTheirStopColours) {
    std::vector<GradientStop> stops = {{0, Color::fromRgb(kRed)}, {1, Color::fromRgb(kBlue)}};
    Paint linear = gradient(Paint::Kind::Linear, {0, 0}, {100, 0}, 0, stops);
    // Both points are the same, so the colour depends only on the distance from (50, 50) and
    // reaches blue at 50.
    Paint radial = gradient(Paint::Kind::Radial, {50, 50}, {50, 50}, 50, stops);
    struct Probe {
        // A reference, not a copy: the trace message below tells linear from radial by comparing
        // this address with that of linear.
        const Paint& paint;
        int x, y;
        Rgba want;
    } probes[] = {
        {linear, 0, 50, {254, 0, 1, 255}},    {linear, 99, 50, {1, 0, 254, 255}},
        {linear, 50, 10, {128, 0, 127, 255}}, {radial, 50, 50, {255, 0, 0, 255}},
        {radial, 99, 50, {3, 0, 252, 255}},   {radial, 2, 2, {0, 0, 255, 255}},  // beyond the radius: padded
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << (&p.paint == &linear ? "linear" : "radial") << " at " << p.x);
        CairoCanvas canvas(100, 100);
        canvas.drawPath(rect(0, 0, 100, 100, p.paint));
        // Colours are taken around pixel centres, not at the exact stop positions. Column 50 of
        // the linear fill is sampled near 50.5 / 100, where red is about 126 rather than 128, so
        // the tolerance is a little wider than the default.
        EXPECT_TRUE(near(pixelAt(canvas, p.x, p.y), p.want, 4));
    }
}

// A sunburst's rays turning over their glow: filled again and again on one
// canvas (which keeps the gradient's pixels from the second fill on), each
// turn gives the pixels that a fresh canvas gives.
TEST(CanvasGradient, ARadialGradientTurningAboutItsCentreFillsAsOnAFreshCanvas) {
    // The glow fades to nothing at radius 90 while the rays run out to 100, so the gradient's end
    // lies inside the filled shape and its padding is drawn too.
    Paint glow = gradient(
        Paint::Kind::Radial, {0, 0}, {0, 0}, 90,
        {{0, Color::fromRgb(0xFFD23F, 0.7)}, {0.6, Color::fromRgb(0xFFD23F, 0.25)}, {1, Color::fromRgb(0xFFD23F, 0)}});
    VectorPath rays;
    rays.fill = glow;
    // Six triangles start 60 degrees apart and are 0.4 radians, about 23 degrees, wide at the
    // centre, so they share just the centre point and leave gaps between them.
    for (int k = 0; k < 6; ++k) {
        double a = k * M_PI / 3;
        rays.commands.push_back({PathCommand::Op::Move, {{0, 0}}});
        rays.commands.push_back({PathCommand::Op::Line, {{100 * std::cos(a), 100 * std::sin(a)}}});
        rays.commands.push_back({PathCommand::Op::Line, {{100 * std::cos(a + 0.4), 100 * std::sin(a + 0.4)}}});
        rays.commands.push_back({PathCommand::Op::Close, {}});
    }
    CairoCanvas kept(200, 200);
    // Turn 0 is the first fill on both canvases; from turn 1 on, kept has filled this gradient
    // before and fresh has not, which is where the two could differ.
    for (int turn = 0; turn < 5; ++turn) {
        SCOPED_TRACE(turn);
        // The centre stays put, off the pixel grid, while the angle grows by 7 degrees a turn. Odd
        // turns also flip the y scale, so a mirrored matrix is covered as well as a plain
        // rotation.
        Matrix m = Matrix::compose(100.3, 99.6, 0.9, turn % 2 ? -0.9 : 0.9, turn * 7.0);
        CairoCanvas fresh(200, 200);
        for (Canvas* c : {static_cast<Canvas*>(&kept), static_cast<Canvas*>(&fresh)}) {
            // Wipes the previous turn from kept. Without it the translucent glow would build up
            // there and the comparison would fail for that reason alone.
            c->clear({1, 1, 1, 1});
            c->setTransform(m);
            c->drawPath(rays);
        }
        BitmapData a = kept.snapshot(), b = fresh.snapshot();
        // The largest difference in a single 8-bit channel over the whole image. One step is
        // allowed for rounding; a misplaced gradient would show up as more.
        int off = 0;
        for (int i = 0; i < 200 * 200; ++i)
            for (int sh = 0; sh < 32; sh += 8)
                off = std::max(off, std::abs(int(a.data()[i] >> sh & 255) - int(b.data()[i] >> sh & 255)));
        EXPECT_LE(off, 1);
    }
}

TEST(CanvasTransform, ComposesAndRestores) {
    CairoCanvas canvas(100, 100);
    canvas.save();
    canvas.transform(Matrix::scaling(2, 2));
    canvas.transform(Matrix::translation(20, 20));  // applied before the scale: lands at 40
    // The later call acts on the shape first: a point p becomes 2 * (p + 20), which is 2p + 40.
    // Composed the other way round, the offset would be 20.
    EXPECT_EQ(canvas.currentTransform(), (Matrix{2, 0, 0, 2, 40, 40}));
    canvas.drawPath(rect(0, 0, 10, 10, solid(kRed)));
    canvas.restore();
    canvas.drawPath(rect(0, 0, 10, 10, solid(kBlue)));

    // The 10-unit square covers 40 to 60 on both axes. Row 58 is red only if the size was doubled
    // too, and column 62 is just past the edge.
    EXPECT_TRUE(near(pixelAt(canvas, 45, 58), {255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(canvas, 62, 50).a, 0);
    EXPECT_TRUE(near(pixelAt(canvas, 5, 5), {0, 0, 255, 255}));
    EXPECT_EQ(canvas.currentTransform(), Matrix{});
}

TEST(CanvasClip, LimitsDrawingUntilRestore) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> clip;
        Point inside, outside;
    } cases[] = {
        {"circle path", [](Canvas& c) { c.clipPaths({circle(50, 50, 20, {})}); }, {50, 50}, {33, 33}},
        {"rect",
         [](Canvas& c) {
             c.clipRect({10, 10, 20, 20});
         },
         {20, 20},
         {35, 20}},
        {"two paths",
         [](Canvas& c) {
             // Several paths clip to their union. If they were intersected, these two separate
             // squares would leave nothing and the inside probe would stay blank.
             c.clipPaths({rect(0, 0, 10, 10, {}), rect(80, 80, 10, 10, {})});
         },
         {85, 85},
         {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CairoCanvas canvas(100, 100);
        canvas.save();
        c.clip(canvas);
        canvas.drawPath(rect(0, 0, 100, 100, solid(kRed)));
        EXPECT_TRUE(inked(canvas, int(c.inside.x), int(c.inside.y)));
        EXPECT_FALSE(inked(canvas, int(c.outside.x), int(c.outside.y)));
        canvas.restore();
        // The same full-size rectangle again, now after restore: blue at the outside point shows
        // that the clip is gone, not just that something was drawn.
        canvas.drawPath(rect(0, 0, 100, 100, solid(kBlue)));
        EXPECT_TRUE(near(pixelAt(canvas, int(c.outside.x), int(c.outside.y)), {0, 0, 255, 255}));
    }
}

TEST(CanvasAlpha, GlobalAlphaMultipliesAndRestores) {
    CairoCanvas canvas(30, 10);
    canvas.save();
    canvas.multiplyAlpha(0.5);
    // Paint alpha and global alpha multiply: 0.5 * 0.5 * 255 is about 64. The next rectangle
    // reaches the same 64 with an opaque paint, because the second multiplyAlpha stacks on the
    // first instead of replacing it.
    canvas.drawPath(rect(0, 0, 10, 10, Paint::solid(Color::fromRgb(kRed, 0.5))));
    canvas.multiplyAlpha(0.5);
    canvas.drawPath(rect(10, 0, 10, 10, solid(kRed)));
    canvas.restore();
    canvas.drawPath(rect(20, 0, 10, 10, solid(kRed)));
    EXPECT_NEAR(pixelAt(canvas, 5, 5).a, 64, 1);
    EXPECT_NEAR(pixelAt(canvas, 15, 5).a, 64, 1);
    EXPECT_EQ(pixelAt(canvas, 25, 5).a, 255);
}

TEST(CanvasBitmap, SmoothingBlendsNeighboursAndNearestKeepsBlocks) {
    BitmapData checker(2, 2, false, 0xFF000000);
    checker.setPixel32(1, 0, 0xFFFFFFFF);
    checker.setPixel32(0, 1, 0xFFFFFFFF);
    for (bool smoothing : {false, true}) {
        SCOPED_TRACE(smoothing ? "smooth" : "nearest");
        CairoCanvas canvas(20, 20);
        // Each source pixel becomes a 10x10 block, so the border between the black and white
        // blocks of the top row falls at x = 10.
        canvas.transform(Matrix::scaling(10, 10));
        canvas.drawBitmap(checker, smoothing);
        // Near the middle of a source pixel: its own colour, a little blended when smooth.
        EXPECT_TRUE(near(pixelAt(canvas, 5, 5), {0, 0, 0, 255}, smoothing ? 30 : 0));
        // The two device pixels on each side of the black-white border.
        int left = pixelAt(canvas, 9, 5).r, right = pixelAt(canvas, 10, 5).r;
        // Bilinear blending puts both border pixels near mid grey, roughly 115 and 140, so loose
        // bounds are enough to tell them from the hard 0 and 255 of nearest sampling.
        if (smoothing) {
            EXPECT_GT(left, 40);
            EXPECT_LT(right, 215);
        } else {
            EXPECT_EQ(left, 0);
            EXPECT_EQ(right, 255);
        }
    }
}

// Puts many drawing features in one picture for the determinism test: a radial gradient with two
// different centres, round dashes, a rotated transform, a layer with a glow, and text that needs
// the fallback font. The layer is closed before restore, since a restore can't reach past an open
// layer, and the text is drawn under the untouched outer transform.
void drawScene(Canvas& c) {
    c.clear(Color::fromRgb(0xFFF8EC));
    Paint fill = gradient(Paint::Kind::Radial, {60, 60}, {50, 45}, 50,
                          {{0, Color::fromRgb(0xFFD23F)}, {1, Color::fromRgb(0xFF8A3D, 0.7)}});
    VectorPath body = circle(60, 60, 45, fill);
    body.stroke = strokeOf(6, solid(0x4A3B2F), LineCap::Round, LineJoin::Round, {14, 12});
    c.save();
    c.transform(Matrix::compose(10, 5, 1.1, 0.9, 12));
    c.drawPath(body);
    c.beginLayer();
    c.drawPath(rect(40, 40, 30, 30, solid(0x5BD16B)));
    c.endLayerWithGlow({Color::fromRgb(0xFFFFFF), 8, 8, 2}, 0.8);
    c.restore();
    c.drawText("Zoo 动物园", textStyle(Fonts::debian().file("sans"), Fonts::debian().file("cjk"), 20), 120);
}

TEST(CanvasDeterminism, SameDrawingGivesSamePixels) {
    CairoCanvas first(140, 140), second(140, 140);
    drawScene(first);
    drawScene(second);
    BitmapData a = first.snapshot(), b = second.snapshot();
    // Compares raw bytes with no tolerance, so even a rounding difference between the two runs
    // fails.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), std::size_t(a.width()) * a.height() * 4), 0);
}

// cairo turns a context into a permanent error on these; the canvas must not.
TEST(CanvasRobustness, RefusedCallsLeaveTheCanvasDrawing) {
    const std::string sans = Fonts::debian().file("sans");
    // Each misuse runs on its own canvas, followed by an ordinary fill. That fill is the real
    // check: had the cairo context gone into its error state, it would silently draw nothing.
    struct Case {
        const char* name;
        std::function<void(Canvas&)> misuse;
    } cases[] = {
        {"restore without save", [](Canvas& c) { c.restore(); }},
        {"layer ends without begin",
         [](Canvas& c) {
             c.endLayer(CompositeMode::Normal, 1);
             c.endLayerWithGlow({}, 1);
         }},
        {"restore inside a layer",
         [](Canvas& c) {
             // No save was made inside the layer, so neither restore may pop anything. If one did,
             // it would drop the layer's state and endLayer would find nothing to close.
             c.beginLayer();
             c.restore();
             c.restore();
             c.endLayer(CompositeMode::Normal, 1);
         }},
        {"zero scale",
         [](Canvas& c) {
             // A matrix with a zero scale has no inverse, and cairo refuses such a matrix by
             // putting the context in error.
             c.setTransform(Matrix::scaling(0, 1));
             c.drawPath(rect(0, 0, 9, 9, solid(kRed)));
         }},
        {"non-finite matrix",
         [](Canvas& c) {
             c.transform({NAN, 0, 0, 1, 0, 0});
             c.drawPath(rect(0, 0, 9, 9, solid(kRed)));
         }},
        {"negative dashes",
         [](Canvas& c) {
             // Cairo rejects a dash list that has a negative length or, as in the next case, one
             // whose lengths are all zero.
             c.drawPath(polyline({{0, 0}, {5, 5}}, strokeOf(1, solid(kRed), LineCap::Round, LineJoin::Round, {-1, 2})));
         }},
        {"all-zero dashes",
         [](Canvas& c) {
             c.drawPath(polyline({{0, 0}, {5, 5}}, strokeOf(1, solid(kRed), LineCap::Round, LineJoin::Round, {0, 0})));
         }},
        {"negative gradient radius",
         [](Canvas& c) {
             c.drawPath(rect(0, 0, 5, 5, gradient(Paint::Kind::Radial, {2, 2}, {2, 2}, -4, {})));
         }},
        {"malformed UTF-8", [sans](Canvas& c) { c.drawText("a\xff\xc3(\xed\xa0\x80\xe2\x82", textStyle(sans), 50); }},
        {"zero font size", [sans](Canvas& c) { c.drawText("a", textStyle(sans, "", 0), 50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CairoCanvas canvas(40, 40);
        c.misuse(canvas);
        // Some cases leave a broken transform behind. Without this reset the blue square would
        // collapse or land nowhere, which would say nothing about the context's health.
        canvas.setTransform({});
        canvas.drawPath(rect(20, 20, 10, 10, solid(kBlue)));
        EXPECT_TRUE(near(pixelAt(canvas, 25, 25), {0, 0, 255, 255}));
    }
}

}  // namespace
}  // namespace cz
