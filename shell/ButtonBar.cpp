/*
 * Puts btback at the left edge and btnext at the right.
 */
#include "ButtonBar.h"

#include "game/ScreenEdges.h"
#include "game/SquashButton.h"

namespace cz {

void ButtonBar::ready() {
    placeAtLeftEdge(*btback);
    placeAtRightEdge(*btnext);
}

}  // namespace cz
