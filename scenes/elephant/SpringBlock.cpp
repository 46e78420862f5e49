/*
 * Restarts a block's landing or take-off effect by its kind, which is simply its current frame, so
 * setKind() has to come before either call.
 */
#include "SpringBlock.h"

namespace cz {

namespace {
void showAndPlay(MovieClip& effect) {
    effect.setVisible(true);
    effect.gotoAndPlay(1);
}
}  // namespace

void SpringBlock::land() {
    switch (kind()) {
        case 2:
            showAndPlay(*mv2);
            break;
        case 3:
            he->gotoAndPlay(1);
            break;
        default:
            showAndPlay(*mv);
            break;
    }
}

void SpringBlock::takeOff() {
    if (kind() == 2) mv->gotoAndPlay(1);
}

}  // namespace cz
