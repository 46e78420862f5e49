// The bookkeeping of the monkey's climb, frame by frame while it is in the
// air. The monkey keeps its place on the screen and the world moves instead:
// the rocks follow every rise and fall, the background follows them up to its
// top (BG_TOP) and counts the height climbed beyond it, which a fall gives
// back first. Each time the net climb passes the height of the last rock the
// climb added by ROCK_GAP, another rock is due.
#pragma once

namespace cz {

struct Climb {
    static constexpr double ROCK_GAP = 800;
    static constexpr double BG_TOP = 5363;

    double sy = 0;       // net height climbed (rises minus falls in the air)
    double addSy = 0;    // `sy` when the climb last added a rock, 0 before the first
    double holdDis = 0;  // height above the background's top not yet given back

    // One frame's rise `d` (negative while falling) with the background at
    // `bgY`, which it moves; true when a rock is due.
    bool step(double d, bool falling, double& bgY);
};

}  // namespace cz
