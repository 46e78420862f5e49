// One stretch of a cut line: from the pot last reached, A, to the next pot, B,
// with the guide's origin C, all in scene space. The scissors never leave the
// line: the pointer only says how far along it they are, by the crossing of
// the ray from C through the pointer with the line through A and B.
#pragma once

#include <optional>

#include "engine/display/Geometry.h"

namespace cz {

class CutSegment {
public:
    // Within this distance of B, B counts as passed whatever the direction.
    static constexpr double NEAR = 20;

    CutSegment(Point a, Point b, Point c) : a_(a), b_(b), c_(c) {}

    Point a() const { return a_; }
    Point b() const { return b_; }
    // (B.y - A.y) / (B.x - A.x): infinite for a vertical segment, NaN when A and B coincide.
    double kk() const;

    // Where the scissors go for the pointer `p`: the pointer clamped into the
    // box the segment spans, projected from C onto the line through A and B.
    // None when the pointer (as given, or clamped) lies on the vertical through
    // C, or when the ray runs parallel to the segment.
    std::optional<Point> project(Point p) const;

    // Whether the scissors at `t` have passed B: beyond it along the segment's
    // main axis (x when |kk| < 1, else y), or within NEAR of it.
    bool passed(Point t) const;

private:
    Point a_, b_, c_;
};

}  // namespace cz
