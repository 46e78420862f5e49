/*
 * Rounds a fractional rectangle outward to whole pixels and clips it to the frame.
 */
#include "PixelRect.h"

#include <algorithm>
#include <cmath>

namespace cz {

std::optional<PixelRect> pixelBounds(const Rect& r, int width, int height) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height) ||
        r.isEmpty())
        return std::nullopt;
    // Clipped while still double, before the casts to int. An x of 1.5 and width of 2 span 1.5 to
    // 3.5, giving pixels 1 up to 4.
    double left = std::max(0.0, std::floor(r.x)), top = std::max(0.0, std::floor(r.y));
    double right = std::min(double(width), std::ceil(r.right()));
    double bottom = std::min(double(height), std::ceil(r.bottom()));
    if (right <= left || bottom <= top) return std::nullopt;
    return PixelRect{int(left), int(top), int(right - left), int(bottom - top)};
}

}  // namespace cz
