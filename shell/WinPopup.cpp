#include "WinPopup.h"

#include <algorithm>

#include "GameClip.h"
#include "game/SquashButton.h"

namespace cz {

void WinPopup::ready() {
    setVisible(false);
    amc->gotoAndStop(1);
}

void WinPopup::show(std::shared_ptr<DisplayObject> character, double scale) {
    GameClip::of(*this).donemov->start();
    std::erase_if(pending_, [](const Connection& c) { return !c.connected(); });
    pending_.push_back(
        delay(SHOW_DELAY, [this, character = std::move(character), scale] { present(character, scale); }));
}

void WinPopup::present(const std::shared_ptr<DisplayObject>& character, double scale) {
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
    setVisible(true);
    con->setScale(0);
    TweenOptions bounce;
    bounce.ease = ease::bounceOut;
    tween(*con, BOUNCE_SECONDS, {{Prop::scale, BOX_SCALE}}, bounce);
    // The buttons answer while the box shows; leaving ends them.
    again_.disconnect();
    animals_.disconnect();
    again_ = onClick(bt1, [this] { leaveFor(Leave::restart()); });
    animals_ = onClick(bt2, [this] { leaveFor(Leave::to("game1")); });
}

void WinPopup::stopWork() {
    for (auto& c : pending_) c.disconnect();
    pending_.clear();
    setVisible(false);
}

void WinPopup::leaveFor(Leave how) {
    leave(how.ad(Leave::Ad::BeforeVeil).atDark([this] { setVisible(false); }));
}

}  // namespace cz
