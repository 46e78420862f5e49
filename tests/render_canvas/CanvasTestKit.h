// Shapes and pixel probes shared by the canvas tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Canvas.h"

namespace cz::test {

// Builds paths, paints, strokes and text styles in one call each, and turns canvas pixels into
// values that a test can compare. The path helpers return a plain VectorPath with either a fill or
// a stroke set, ready for drawPath. On the reading side, pixelAt unpacks a pixel into this struct,
// and inked and near judge the result.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied), 0..255
};

// The packed value is laid out as 0xAARRGGBB, so 0x80FFFFFF comes back as {255, 255, 255, 128}.
inline Rgba pixelAt(const BitmapData& bitmap, int x, int y) {
    Argb p = bitmap.getPixel32(x, y);
    return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255), int(p >> 24)};
}

// Takes a whole snapshot for one pixel. Loops over an image should take one snapshot and use the
// overload above.
inline Rgba pixelAt(const Canvas& canvas, int x, int y) { return pixelAt(canvas.snapshot(), x, y); }

// The threshold drops faint antialiased edges. With an opaque paint a pixel must be more than half
// covered; a paint of alpha 128 or less never counts, however full the coverage.
inline bool inked(const Canvas& canvas, int x, int y) { return pixelAt(canvas, x, y).a > 128; }

// The tolerance is inclusive and applies to each channel by itself. Returning an AssertionResult
// lets EXPECT_TRUE print both colours when it fails.
inline ::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 3) {
    bool ok = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
              std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got rgba(" << got.r << "," << got.g << "," << got.b << "," << got.a
                                         << "), want rgba(" << want.r << "," << want.g << "," << want.b << "," << want.a
                                         << ") within " << tolerance;
}

inline Paint solid(std::uint32_t rgb) { return Paint::solid(Color::fromRgb(rgb)); }

inline Paint gradient(Paint::Kind kind, Point p0, Point p1, double radius, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = kind;
    p.p0 = p0;
    p.p1 = p1;
    p.radius = radius;
    p.stops = std::move(stops);
    return p;
}

// Sets everything a test usually varies except miterLimit, which keeps its default unless the
// caller changes it afterwards.
inline Stroke strokeOf(double width, Paint paint, LineCap cap = LineCap::Round, LineJoin join = LineJoin::Round,
                       std::vector<double> dashes = {}) {
    Stroke s;
    s.width = width;
    s.paint = std::move(paint);
    s.cap = cap;
    s.join = join;
    s.dashes = std::move(dashes);
    return s;
}

inline TextStyle textStyle(std::string file, std::string fallback = "", double size = 32) {
    TextStyle s;
    s.fontFile = std::move(file);
    s.fallbackFontFile = std::move(fallback);
    s.size = size;
    return s;
}

inline VectorPath rect(double x, double y, double w, double h, Paint fill) {
    VectorPath p;
    using Op = PathCommand::Op;
    p.commands = {{Op::Move, {{x, y}}},
                  {Op::Line, {{x + w, y}}},
                  {Op::Line, {{x + w, y + h}}},
                  {Op::Line, {{x, y + h}}},
                  {Op::Close, {}}};
    p.fill = std::move(fill);
    return p;
}

// Adds to the path without clearing it, so a second call makes a ring. Each circle starts at its
// rightmost point and runs through (cx, cy + r) first, so two of them always wind the same way.
inline void appendCircle(VectorPath& p, double cx, double cy, double r) {
    using Op = PathCommand::Op;
    // For r = 30 the handles are 16.57 long, which keeps the four curves within a small fraction
    // of a pixel of a true circle.
    const double k = 0.5523 * r;  // cubic handle length for a quarter circle
    p.commands.push_back({Op::Move, {{cx + r, cy}}});
    p.commands.push_back({Op::Cubic, {{cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r}}});
    p.commands.push_back({Op::Cubic, {{cx - k, cy + r}, {cx - r, cy + k}, {cx - r, cy}}});
    p.commands.push_back({Op::Cubic, {{cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r}}});
    p.commands.push_back({Op::Cubic, {{cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy}}});
    p.commands.push_back({Op::Close, {}});
}

inline VectorPath circle(double cx, double cy, double r, Paint fill) {
    VectorPath p;
    appendCircle(p, cx, cy, r);
    p.fill = std::move(fill);
    return p;
}

// The first point becomes a Move because the command list is still empty, and later ones become
// Lines. No Close is added, so an outline has to repeat its first point.
inline VectorPath polyline(const std::vector<Point>& points, Stroke stroke) {
    VectorPath p;
    for (Point pt : points)
        p.commands.push_back({p.commands.empty() ? PathCommand::Op::Move : PathCommand::Op::Line, {pt}});
    p.stroke = std::move(stroke);
    return p;
}

}  // namespace cz::test
