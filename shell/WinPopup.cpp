#include "WinPopup.h"

#include <algorithm>

#include "AdmobController.h"
#include "DarkScene.h"
#include "DoneEffect.h"
#include "GameRoot.h"
#include "engine/host/Runtime.h"

namespace cz {

m9121_79::m9121_79() {
    addFrameScript(1, [this] { init(); });
}

void m9121_79::init() {
    setVisible(false);
    auto con = getChild<MovieClip>("con");
    if (!con) return;
    if (auto amc = con->getChild<MovieClip>("amc")) amc->gotoAndStop(1);
    if (auto bt1 = con->getChildByName("bt1")) listen(*bt1, PointerEvent::CLICK, [this](Event&) { onplayAgain(); });
    if (auto bt2 = con->getChildByName("bt2")) listen(*bt2, PointerEvent::CLICK, [this](Event&) { onanimals(); });
}

void m9121_79::show(std::shared_ptr<DisplayObject> character, double scale) {
    if (auto* game = gameClip(*this))
        if (auto effect = game->getChild<DoneEffect>("donemov")) effect->start();
    std::erase_if(pending_, [](const Connection& c) { return !c.connected(); });
    pending_.push_back(
        delayed(*this, SHOW_DELAY, [this, character = std::move(character), scale] { present(character, scale); }));
}

void m9121_79::present(const std::shared_ptr<DisplayObject>& character, double scale) {
    auto con = getChild<MovieClip>("con");
    auto amc = con ? con->getChild<MovieClip>("amc") : nullptr;
    if (!amc) return;
    // The holder lets go of the last character; one handed in again is kept alive by this call.
    for (auto& old : std::vector<DisplayObjectPtr>(amc->children())) {
        amc->removeChild(old);
        if (old != character) old->dispose();
    }
    if (character) {
        amc->addChild(character);
        character->setPosition(0, 0);
        character->setScale(scale);
    }
    leaving_ = false;
    setVisible(true);
    con->setScale(0);
    TweenOptions bounce;
    bounce.ease = ease::bounceOut;
    tweenTo(*this, con, BOUNCE_SECONDS, {{"scale", BOX_SCALE}}, bounce);
}

void m9121_79::stopWork() {
    for (auto& c : pending_) c.disconnect();
    pending_.clear();
    setVisible(false);
}

void m9121_79::onplayAgain() {
    leave([this] {
        auto* game = gameClip(*this);
        if (!game) return;
        int frame = game->currentFrame();
        game->gotoAndStop("empty");
        game->gotoAndStop(frame);
    });
}

void m9121_79::onanimals() {
    leave([this] {
        if (auto* game = gameClip(*this)) game->gotoAndStop("game1");
    });
}

void m9121_79::leave(std::function<void()> atDark) {
    if (leaving_) return;
    leaving_ = true;
    AdmobController::getInstance().showInter({}, [this, atDark = std::move(atDark)] {
        DarkScene::getInstanse()->darkThen(*this, [this, atDark] {
            setVisible(false);
            atDark();
        });
    });
}

}  // namespace cz
