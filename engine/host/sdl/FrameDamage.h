// What the renderer tells the window host about the frame it just drew: which
// areas of the stage changed since the previous frame, in stage pixels.
#pragma once

#include <vector>

#include "engine/display/Geometry.h"

namespace cz {

struct FrameDamage {
    std::vector<Rect> rects;  // changed areas; none: nothing changed
    bool full = false;        // the whole frame changed (first frame, resize, ...)

    bool any() const { return full || !rects.empty(); }
};

}  // namespace cz
