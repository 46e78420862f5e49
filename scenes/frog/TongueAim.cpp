/*
 * Aims by angle and distance: a tap 300 straight above the root, with length 150, gives rotation 0
 * and stretch 2.
 */
#include "TongueAim.h"

#include <cmath>

namespace cz {

TongueAim aimTongue(Point root, Point tap, double length) {
    double dx = root.x - tap.x, dy = root.y - tap.y;
    double degrees = std::atan2(dy, dx) * 180 / M_PI;
    return {degrees - 90, length > 0 ? std::hypot(dx, dy) / length : 0};
}

}  // namespace cz
