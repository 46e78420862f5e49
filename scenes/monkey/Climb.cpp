/*
 * Shares out each frame's move: at bgY 5360 a rise of 10 leaves bgY alone and adds 10 to holdDis.
 */
#include "Climb.h"

namespace cz {

bool Climb::step(double d, bool falling, double& bgY) {
    sy += d;
    bool rockDue = sy > addSy + ROCK_GAP;
    if (rockDue) addSy = sy;
    if (bgY + d < BG_TOP || falling) {
        if (holdDis > 0)
            holdDis += d;
        else
            bgY += d;
    } else {
        holdDis += d;
    }
    return rockDue;
}

}  // namespace cz
