#include "GameClip.h"

#include "ServicesHook.h"
#include "sound/SoundPlayControl.h"

namespace cz {

game_1::game_1() {
    addFrameScript(kSplashFrame, [this] { stop(); });
    addFrameScript(kTitleFrame, [this] { onTitle(); });
}

void game_1::onTitle() {
    stop();
    // Every arrival at the title restarts the music from its beginning.
    SoundPlayControl::playSoundMethod("bg", "bgm1");
    ServicesHook::getInstance().showPromoBar();
}

}  // namespace cz
