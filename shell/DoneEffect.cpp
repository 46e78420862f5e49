/*
 * Starts a timeline effect from frame 1, or stops and hides it.
 */
#include "DoneEffect.h"

namespace cz {

void DoneEffect::start() {
    gotoAndStop(1);
    setVisible(true);
    play();
}

void DoneEffect::halt() {
    stop();
    setVisible(false);
}

}  // namespace cz
