/*
 * Gives the game clip's splash and title frames their scripts, and lets a screen find the game
 * clip it is shown in.
 */
#include "GameClip.h"

#include "game/GameRoot.h"
#include "game/ServicesHook.h"
#include "sound/SoundPlayControl.h"

namespace cz {

GameClip::GameClip() {
    addFrameScript(kSplashFrame, [this] { stop(); });
    addFrameScript(kTitleFrame, [this] { onTitle(); });
}

// The cast gives null for a missing clip and for one of another class, so both end in the
// PartError.
GameClip& GameClip::of(const DisplayObject& screen) {
    if (auto* game = dynamic_cast<GameClip*>(gameClip(screen))) return *game;
    throw PartError("symbol '" + screen.symbolName() + "': not shown in the game clip 'game' (" + SYMBOL + ")");
}

void GameClip::onTitle() {
    stop();
    // Every arrival at the title restarts the music from its beginning.
    SoundPlayControl::playSoundMethod("bg", "bgm1");
    ServicesHook::getInstance().showPromoBar();
}

}  // namespace cz
