// How the frog's tongue reaches a tap. The tongue's art points straight up
// from its root, so it turns by the direction from the tap to the root less a
// quarter turn, and stretches along its length by the distance over the length
// it has at scale 1, which puts the tip exactly on the tap.
#pragma once

#include "engine/display/Geometry.h"

namespace cz {

struct TongueAim {
    double rotation;  // degrees, clockwise
    double stretch;   // the tongue's y-scale when fully out
};

TongueAim aimTongue(Point root, Point tap, double length);

}  // namespace cz
