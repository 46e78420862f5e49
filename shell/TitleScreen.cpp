#include "TitleScreen.h"

#include "game/ServicesHook.h"
#include "game/SquashButton.h"

namespace cz {

TitleScreen::TitleScreen() {
    addFrameScript(kIntroFrames, [this] { waitForStart(); });
}

void TitleScreen::waitForStart() {
    stop();
    if (!start_.connected()) start_ = onClick(bt, [this] { onStart(); });
}

void TitleScreen::onStart() {
    leave(Leave::to("game1").ad(Leave::Ad::AtDark));
    ServicesHook::getInstance().hidePromoBar();
}

}  // namespace cz
