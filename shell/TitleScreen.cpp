#include "TitleScreen.h"

#include "AdmobController.h"
#include "DarkScene.h"
#include "GameRoot.h"
#include "ServicesHook.h"
#include "engine/host/Runtime.h"

namespace cz {

TitleScreen::TitleScreen() {
    addFrameScript(kIntroFrames, [this] { waitForStart(); });
}

void TitleScreen::waitForStart() {
    stop();
    auto bt = getChildByName("bt");
    if (!bt || click_.connected()) return;
    click_ = owned(*this, bt->addEventListener(PointerEvent::CLICK, [this](Event&) { onStart(); }));
}

void TitleScreen::onStart() {
    click_.disconnect();
    DarkScene::getInstanse()->darkThen(*this, [this] {
        AdmobController::getInstance().showInter({}, [this] {
            if (auto* game = gameClip(*this)) game->gotoAndStop("game1");
        });
    });
    ServicesHook::getInstance().hidePromoBar();
}

}  // namespace cz
