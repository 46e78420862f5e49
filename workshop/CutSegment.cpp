/*
 * Does the geometry of one stretch of a cut: project() places the scissors on the line, and
 * passed() tells when its end is reached.
 */
#include "CutSegment.h"

#include <algorithm>
#include <cmath>

namespace cz {

double CutSegment::kk() const {
    double ex = b_.x - a_.x, ey = b_.y - a_.y;
    if (ex == 0) return ey == 0 ? std::nan("") : INFINITY;
    return ey / ex;
}

std::optional<Point> CutSegment::project(Point p) const {
    if (p.x == c_.x) return std::nullopt;
    p.x = std::clamp(p.x, std::min(a_.x, b_.x), std::max(a_.x, b_.x));
    p.y = std::clamp(p.y, std::min(a_.y, b_.y), std::max(a_.y, b_.y));
    double dx = p.x - c_.x, dy = p.y - c_.y;
    double ex = b_.x - a_.x, ey = b_.y - a_.y;
    double divisor = dy * ex - ey * dx;
    if (divisor == 0 || dx == 0) return std::nullopt;
    // With A (0,10), B (10,10), C (0,0) and a pointer at (4,8), clamping gives (4,10), the divisor
    // is 100 and tx is 400 / 100 = 4.
    double tx = (c_.x * dy * ex - c_.y * dx * ex - a_.x * ey * dx + a_.y * dx * ex) / divisor;
    return Point{tx, c_.y + (tx - c_.x) * dy / dx};
}

bool CutSegment::passed(Point t) const {
    if (std::hypot(t.x - b_.x, t.y - b_.y) < NEAR) return true;
    double slope = kk();
    if (std::abs(slope) < 1) return (b_.x > a_.x && t.x > b_.x) || (b_.x < a_.x && t.x < b_.x);
    return (b_.y > a_.y && t.y > b_.y) || (b_.y < a_.y && t.y < b_.y);
}

}  // namespace cz
