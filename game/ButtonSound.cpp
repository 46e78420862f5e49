/*
 * Plays one fixed sound on one fixed channel, either when called or on a button's pointer-down
 * event.
 */
#include "ButtonSound.h"

#include "engine/events/Event.h"
#include "sound/SoundPlayControl.h"

namespace cz {

void playButtonSound() { SoundPlayControl::playSoundMethod(BUTTON_CHANNEL, BUTTON_SOUND); }

Connection soundOnPress(DisplayObject& owner, DisplayObject& button) {
    return owner.listen(button, PointerEvent::DOWN, [] { playButtonSound(); });
}

}  // namespace cz
