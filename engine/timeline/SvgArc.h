// SVG's elliptical arc, given as path data gives it (two end points, radii,
// a rotation and two flags), turned into cubic curves for the renderer.
#pragma once

#include <vector>

#include "engine/display/VectorPath.h"

namespace cz {

struct SvgArc {
    Point from, to;
    double rx = 0, ry = 0;  // the sign is ignored
    double rotation = 0;    // of the x axis, degrees clockwise
    bool largeArc = false, sweep = false;
};

// Appends the arc from `arc.from` (the pen) to `arc.to`: nothing when the end
// points are equal, a line when a radius is zero, otherwise cubics of at most a
// quarter turn each, on radii scaled up when they are too small to reach.
void appendSvgArc(const SvgArc& arc, std::vector<PathCommand>& out);

}  // namespace cz
