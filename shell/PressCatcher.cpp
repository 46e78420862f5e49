/*
 * Turns off pointer input for the clip's children when frame 1 runs.
 */
#include "PressCatcher.h"

namespace cz {

m6177_174::m6177_174() {
    addFrameScript(1, [this] { setMouseChildren(false); });
}

}  // namespace cz
