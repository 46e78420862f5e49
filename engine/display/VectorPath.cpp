/*
 * Answers two questions about a vector path: how far it reaches and whether a point hits it.
 * Bounds come from the raw command points, widened by half the stroke width and then by the miter
 * tips and square cap corners that forEachStrokeCorner works out. Hit tests walk the flattened
 * path from forEachSegment once, measuring the distance to the stroke and counting the winding for
 * the fill together. Both walkers carry a pen and a sub-path start through the commands, and Close
 * puts the pen back at that start.
 */
#include "VectorPath.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace cz {

namespace {

// Calls `seg(a, b, closing)` for every straight piece of the path, curves
// flattened into short chords; `closing` marks the implicit edge back to a
// sub-path's start (it bounds a fill but is not stroked).
template <class F>
void forEachSegment(const std::vector<PathCommand>& cmds, F&& seg) {
    Point start, pen;
    // Turns true at the first drawn piece, so a lone Move yields no segment.
    bool open = false;
    auto closeSub = [&] {
        if (open && (pen.x != start.x || pen.y != start.y)) seg(pen, start, true);
        open = false;
    };
    for (const auto& c : cmds) {
        switch (c.op) {
            case PathCommand::Op::Move:
                closeSub();
                start = pen = c.p[0];
                break;
            case PathCommand::Op::Line:
                // True after a Move and also after a Close, where drawing may go on without a Move
                // from the point just closed to.
                if (!open) {
                    start = pen;
                    open = true;
                }
                seg(pen, c.p[0], false);
                pen = c.p[0];
                break;
            case PathCommand::Op::Quad: {
                if (!open) {
                    start = pen;
                    open = true;
                }
                Point p0 = pen;
                const int n = 12;
                // Starts at 1 because the pen already stands on the curve's start; at i = n, t is
                // 1 and the last chord ends exactly on the end point.
                for (int i = 1; i <= n; ++i) {
                    double t = double(i) / n, u = 1 - t;
                    Point q{u * u * p0.x + 2 * u * t * c.p[0].x + t * t * c.p[1].x,
                            u * u * p0.y + 2 * u * t * c.p[0].y + t * t * c.p[1].y};
                    seg(pen, q, false);
                    pen = q;
                }
                break;
            }
            case PathCommand::Op::Cubic: {
                if (!open) {
                    start = pen;
                    open = true;
                }
                Point p0 = pen;
                const int n = 16;
                for (int i = 1; i <= n; ++i) {
                    double t = double(i) / n, u = 1 - t;
                    double a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
                    Point q{a * p0.x + b * c.p[0].x + cc * c.p[1].x + d * c.p[2].x,
                            a * p0.y + b * c.p[0].y + cc * c.p[1].y + d * c.p[2].y};
                    seg(pen, q, false);
                    pen = q;
                }
                break;
            }
            case PathCommand::Op::Close:
                // Passed as false, unlike in closeSub: an edge asked for by Close is stroked as
                // well as filled.
                if (open && (pen.x != start.x || pen.y != start.y)) seg(pen, start, false);
                open = false;
                pen = start;
                break;
        }
    }
    closeSub();
}

Point unitOf(Point v) {
    double n = std::hypot(v.x, v.y);
    return n > 0 ? Point{v.x / n, v.y / n} : Point{0, 0};
}
bool isZero(Point v) { return v.x == 0 && v.y == 0; }
// The first of the directions that is not zero, as a unit vector.
Point firstDirection(std::initializer_list<Point> vs) {
    for (Point v : vs)
        if (!isZero(v)) return unitOf(v);
    return {0, 0};
}

// Calls `add(p)` for the points past the path that a stroke's miter joins and
// square caps reach: round and bevel joins and round and flat caps stay within
// half the width of the path, but a miter's tip reaches up to the miter limit
// times that, and a square cap's corner, on a slant, past the half width box.
template <class F>
void forEachStrokeCorner(const VectorPath& path, F&& add) {
    const Stroke& s = path.stroke;
    const bool miter = s.join == LineJoin::Miter, square = s.cap == LineCap::Square;
    if (!miter && !square) return;
    const double half = s.width / 2, limit = s.usableMiterLimit();
    Point start, pen, firstDir, lastDir;
    bool any = false;  // the sub-path has a piece with a direction
    // `in` and `out` are unit directions of travel, and the tip lies half / sine from the corner,
    // with sine that of half the angle between the legs. Turning from (1, 0) to (0, 1) gives
    // cosine 0, sine 0.707 and outward (0.707, -0.707), so the tip is at (half, -half). Its ratio
    // 1 / sine is 1.41, within a limit of 3. A full reversal has sine 0 and is left out before the
    // division.
    auto join = [&](Point at, Point in, Point out) {
        double cosine = -(in.x * out.x + in.y * out.y);  // of the angle between the two legs
        double sine = std::sqrt(std::max(0.0, (1 - cosine) / 2));
        Point outward = unitOf({in.x - out.x, in.y - out.y});
        if (sine <= 0 || isZero(outward) || 1 / sine > limit + 1e-9) return;  // straight on, or bevelled
        add({at.x + outward.x * half / sine, at.y + outward.y * half / sine});
    };
    // `dir` is a unit vector pointing out of the path. For (1, 0) and a half of 5 the corners are
    // (5, 5) and (5, -5) from the end; on a 45 degree slant one lies 1.41 times half straight
    // along an axis.
    auto cap = [&](Point at, Point dir) {
        add({at.x + (dir.x - dir.y) * half, at.y + (dir.y + dir.x) * half});
        add({at.x + (dir.x + dir.y) * half, at.y + (dir.y - dir.x) * half});
    };
    // d0 is the direction leaving `from` and d1 the one arriving at `to`. The join needs the
    // previous piece's lastDir, so it comes before lastDir is replaced.
    auto piece = [&](Point from, Point to, Point d0, Point d1) {
        // Zero only when the piece's points all coincide with the pen, so skipping it leaves the
        // pen right and the directions on both sides still meet.
        if (isZero(d0)) return;
        if (any && miter) join(from, lastDir, d0);
        if (!any) firstDir = d0;
        any = true;
        lastDir = d1;
        pen = to;
    };
    auto endOpen = [&] {
        if (any && square) {
            // Reversed, since the start cap points back, away from the first piece.
            cap(start, {-firstDir.x, -firstDir.y});
            cap(pen, lastDir);
        }
        any = false;
    };
    auto minus = [](Point a, Point b) { return Point{a.x - b.x, a.y - b.y}; };
    for (const PathCommand& c : path.commands) {
        const Point* p = c.p;
        switch (c.op) {
            case PathCommand::Op::Move:
                endOpen();
                start = pen = p[0];
                break;
            case PathCommand::Op::Line: {
                Point d = unitOf(minus(p[0], pen));
                piece(pen, p[0], d, d);
                break;
            }
            case PathCommand::Op::Quad:
                // A curve leaves towards its first control point, but one lying on the pen gives
                // no direction, so the next point is tried; the arriving end works the same way
                // backwards.
                piece(pen, p[1], firstDirection({minus(p[0], pen), minus(p[1], pen)}),
                      firstDirection({minus(p[1], p[0]), minus(p[1], pen)}));
                break;
            case PathCommand::Op::Cubic:
                piece(pen, p[2], firstDirection({minus(p[0], pen), minus(p[1], pen), minus(p[2], pen)}),
                      firstDirection({minus(p[2], p[1]), minus(p[2], p[0]), minus(p[2], pen)}));
                break;
            case PathCommand::Op::Close: {
                Point d = unitOf(minus(start, pen));
                piece(pen, start, d, d);
                // A closed sub-path has a corner at its start in place of two caps; clearing `any`
                // next keeps endOpen from adding them.
                if (any && miter) join(start, lastDir, firstDir);
                any = false;
                pen = start;
                break;
            }
        }
    }
    endOpen();
}

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    // Keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4) has t =
    // 1.3, cut to 1, and distance 5.
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

bool Stroke::drawn() const { return !paint.isNone() && std::isfinite(width) && width > 0; }

bool Stroke::dashed() const {
    double total = 0;
    for (double d : dashes) {
        if (!(std::isfinite(d) && d >= 0)) return false;
        total += d;
    }
    return total > 0;
}

double Stroke::usableMiterLimit() const { return std::isfinite(miterLimit) ? std::max(1.0, miterLimit) : 1.0; }

Rect VectorPath::bounds() const {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (const auto& c : commands) {
        int n = c.op == PathCommand::Op::Close   ? 0
                : c.op == PathCommand::Op::Quad  ? 2
                : c.op == PathCommand::Op::Cubic ? 3
                                                 : 1;
        for (int i = 0; i < n; ++i) {
            const Point& p = c.p[i];
            // The box starts at the first point, not at 0, which would pull the origin into it.
            if (!any) {
                l = r = p.x;
                t = b = p.y;
                any = true;
            }
            l = std::fmin(l, p.x);
            r = std::fmax(r, p.x);
            t = std::fmin(t, p.y);
            b = std::fmax(b, p.y);
        }
    }
    if (!any) return {};
    if (!stroke.drawn()) return {l, t, r - l, b - t};
    // A single point or a straight line still has an area when stroked.
    double pad = stroke.width / 2;
    // A line from (0, 0) to (10, 0) with width 4 and round caps becomes {-2, -2, 14, 4}.
    l -= pad, t -= pad, r += pad, b += pad;
    forEachStrokeCorner(*this, [&](Point p) {
        l = std::fmin(l, p.x), t = std::fmin(t, p.y);
        r = std::fmax(r, p.x), b = std::fmax(b, p.y);
    });
    return {l, t, r - l, b - t};
}

bool VectorPath::hitTest(Point p) const {
    int winding = 0;
    bool onStroke = false;
    // -1 switches the stroke test off.
    double half = stroke.paint.isNone() ? -1 : stroke.width / 2;
    forEachSegment(commands, [&](Point a, Point b, bool closing) {
        if (!closing && half >= 0 && distanceToSegment(p, a, b) <= half) onStroke = true;
        // Counts edges crossing a ray to the right of p. The <= on both ends lets a vertex shared
        // by two edges on the ray count once for a path passing through, and skips level edges, so
        // the division below never has a zero divisor.
        if ((a.y <= p.y) != (b.y <= p.y)) {
            double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x > p.x) winding += b.y > a.y ? 1 : -1;
        }
    });
    if (onStroke) return true;
    if (fill.isNone()) return false;
    // Inside two circles drawn the same way the winding is 2: a hit by non-zero, a miss by
    // even-odd. Odd negative windings give -1 from %, hence the test against 0.
    return evenOdd ? (winding % 2 != 0) : winding != 0;
}

}  // namespace cz
