// Vector art as plain data: paths of move/line/curve commands with a fill and a
// stroke. `Graphics` records its drawing calls as these, the library loader
// turns inline shapes into them, and the renderer draws them through its canvas.
// They hold no renderer state, so a shape can be kept, copied and hit-tested
// without a renderer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Geometry.h"

namespace cz {

// 0xAARRGGBB.
using Argb = std::uint32_t;

struct Color {
    double r = 0, g = 0, b = 0, a = 1;  // 0..1 each
    static Color fromRgb(std::uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

struct GradientStop {
    double offset = 0;  // 0..1
    Color color;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

struct Paint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    Color color;                      // Solid
    Point p0, p1;                     // Linear: from p0 to p1. Radial: centre p0, focal p1
    double radius = 0;                // Radial
    std::vector<GradientStop> stops;  // Linear and Radial

    static Paint solid(Color c) {
        Paint p;
        p.kind = Kind::Solid;
        p.color = c;
        return p;
    }
    bool isNone() const { return kind == Kind::None; }
    friend bool operator==(const Paint&, const Paint&) = default;
};

enum class LineCap { Round, Square, None };
enum class LineJoin { Round, Miter, Bevel };

struct Stroke {
    double width = 1;
    Paint paint;  // None means no stroke
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    double miterLimit = 3;
    std::vector<double> dashes;  // on, off, on, off ... in path units; empty = solid
    friend bool operator==(const Stroke&, const Stroke&) = default;

    // What every canvas backend makes of a stroke's values: drawn only with a
    // paint and a width above 0; dashed only when no dash is negative or not a
    // number and they have some length in all (otherwise solid); the miter
    // limit at least 1.
    bool drawn() const;
    bool dashed() const;
    double usableMiterLimit() const;
};

struct PathCommand {
    enum class Op { Move, Line, Quad, Cubic, Close };
    Op op = Op::Move;
    // Move/Line: p[0]. Quad: control p[0], end p[1]. Cubic: controls p[0], p[1], end p[2].
    Point p[3];
    friend bool operator==(const PathCommand&, const PathCommand&) = default;
};

// One filled and/or stroked path. Sub-paths are filled with the non-zero rule
// unless `evenOdd` is set (a ring drawn as two circles needs even-odd).
struct VectorPath {
    std::vector<PathCommand> commands;
    Paint fill;
    Stroke stroke;
    bool evenOdd = false;

    // Bounds of the geometry (control points included), with half the stroke
    // width around it when stroked, and as far as its miter joins and square
    // caps reach.
    Rect bounds() const;
    // Whether a point in path space lies inside the filled area or on the stroke.
    bool hitTest(Point p) const;
    friend bool operator==(const VectorPath&, const VectorPath&) = default;
};

}  // namespace cz
