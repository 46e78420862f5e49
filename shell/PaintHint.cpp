/*
 * Makes frame 1 a resting state: stopped, hidden and ignoring the pointer.
 */
#include "PaintHint.h"

namespace cz {

PaintHint::PaintHint() {
    addFrameScript(1, [this] {
        stop();
        setVisible(false);
        setMouseEnabled(false);
        setMouseChildren(false);
    });
}

}  // namespace cz
