/*
 * Stops the ice clip at its waiting frame and lets presses crack it.
 */
#include "IceBlock.h"

#include "sound/SoundPlayControl.h"

namespace cz {

IceBlock::IceBlock() {
    addFrameScript(WAIT_FRAME, [this] { hold(); });
}

void IceBlock::hold() {
    stop();
    presses = listen(*this, PointerEvent::DOWN, [this] { press(); });
}

void IceBlock::press() {
    gotoAndStop(currentFrame() + 1);
    SoundPlayControl::playSoundMethod("games", "hit");
    if (currentFrame() < BREAK_FRAME) return;
    // Without this, a later press would stop the clip again on its way out.
    presses.disconnect();
    play();
    SoundPlayControl::playSoundMethod("games", "sui");
}

}  // namespace cz
