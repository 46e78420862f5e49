/*
 * Lays circles into the current mask, using the previous point to close the gaps of a fast stroke.
 */
#include "Trail.h"

#include <cmath>

namespace cz {

std::vector<Point> Trail::circlesTo(std::optional<Point> r, Point q) {
    std::vector<Point> out{q};
    if (!r) return out;
    double d = std::hypot(r->x - q.x, r->y - q.y);
    if (d <= GAP) return out;
    // At a distance of 70, k is 3: the circles lie about 23.3 apart and the last falls on r again.
    int k = int(std::ceil(d / GAP));
    for (int i = 1; i <= k; ++i) {
        double f = double(i) / k;
        out.push_back({q.x + f * (r->x - q.x), q.y + f * (r->y - q.y)});
    }
    return out;
}

const std::shared_ptr<Shape>& Trail::newMask() {
    maskSp = std::make_shared<Shape>();
    maskSp->graphics().beginFill(0x000000);
    return maskSp;
}

void Trail::add(Point q) {
    if (!maskSp) newMask();
    for (Point c : circlesTo(preCircleP, q)) maskSp->graphics().drawCircle(c.x, c.y, RADIUS);
    preCircleP = q;
}

}  // namespace cz
