// Where an insect starts and how it flies: from just outside one side of the
// visible area, at a height in its top third, straight across at a steady
// speed, until it has left by the other side. Its kind is the current
// background's kind half the time, else any of the four (the middle two twice
// as often as the ends).
#pragma once

#include "engine/display/Geometry.h"

namespace cz {

class Random;

struct InsectFlight {
    static constexpr double MARGIN = 100;  // starts this far outside the side, and this far down

    double x, y;
    double scaleX;  // 1 flying right, -1 (mirrored) flying left
    double speedx;  // units a frame, negative to the left
    int kind;       // 1 to 4, the frame the insect shows

    // Draws, in order: the side, the height, the speed and the kind. `topLeft`
    // and `bottomRight` are the visible corners in the insects' coordinates.
    static InsectFlight launch(Random& random, Point topLeft, Point bottomRight, int day);
    // Whether an insect at `x` moving by `speedx` has left the visible width.
    static bool hasLeft(double x, double speedx, double left, double right) {
        return (speedx > 0 && x > right) || (speedx < 0 && x < left);
    }
};

}  // namespace cz
