#include "ButtonBar.h"

#include "ScreenEdges.h"

namespace cz {

m6570_194::m6570_194() {
    addFrameScript(1, [this] {
        if (auto back = getChildByName("btback")) placeAtLeftEdge(*back);
        if (auto next = getChildByName("btnext")) placeAtRightEdge(*next);
    });
}

}  // namespace cz
