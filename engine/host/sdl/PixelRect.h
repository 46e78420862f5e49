// Whole-pixel rectangles, for uploading parts of a frame.
#pragma once

#include <optional>

#include "engine/display/Geometry.h"

namespace cz {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The pixels that `r` touches (edges rounded outward) inside a width x height
// frame; nothing when that is empty or `r` is not finite.
std::optional<PixelRect> pixelBounds(const Rect& r, int width, int height);

}  // namespace cz
