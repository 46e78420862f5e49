// A bitmap copy of a painting shape, shown at half size centred on its
// holder's origin, whatever the position of the strokes: the picture is as
// large as the painting's bounds (fractions dropped), opaque white where
// nothing is painted, and holds every stroke, inside its part's outline or not.
#pragma once

#include <memory>

#include "engine/display/BitmapData.h"
#include "engine/display/BitmapDrawer.h"
#include "engine/display/Geometry.h"
#include "engine/display/Shape.h"

namespace cz {

class Snapshot {
public:
    static constexpr double SCALE = 0.5;
    static constexpr Argb WHITE = 0xFFFFFFFF;

    struct Frame {
        int width = 0, height = 0;  // pixels of the picture
        Point shift;                // moves the painting's bounds to the picture's corner
        Point place;                // the picture's top left in its holder, at SCALE
    };
    // Where the picture of a painting with `bounds` (its own space) comes from and goes.
    static Frame frameOf(const Rect& bounds);

    // The picture of `painting`, drawn by `drawer` (none: left white), or
    // null when nothing is painted. The painting's holder keeps its mask.
    static std::shared_ptr<BitmapData> take(Shape& painting, BitmapDrawer* drawer, Frame& frame);
};

}  // namespace cz
