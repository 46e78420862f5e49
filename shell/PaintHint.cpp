#include "PaintHint.h"

namespace cz {

m4935_197::m4935_197() {
    addFrameScript(1, [this] {
        stop();
        setVisible(false);
        setMouseEnabled(false);
        setMouseChildren(false);
    });
}

}  // namespace cz
