#include "PlayScene.h"

#include <cmath>

#include "engine/host/Runtime.h"
#include "game/ScreenEdges.h"
#include "shell/GameClip.h"
#include "sound/SoundPlayControl.h"

namespace cz {

// What plays at set-up and when won, what stops at the back button's tap and
// what plays under the veil on the way back. The rabbit starts its song
// itself, once the veil has opened.
const PlayScene::Music PlayScene::ELEPHANT{"", "", 0, "", {"man"}, "bgm1"};
const PlayScene::Music PlayScene::MONKEY{"", "", 0, "", {"man"}, "bgm1"};
const PlayScene::Music PlayScene::FROG{"rain", "warn", 100, "", {"man", "warn"}, "bgm1"};
const PlayScene::Music PlayScene::BIRD{"music2", "bg", 0, "bgm1", {"man", "warn"}, "bgm1"};
const PlayScene::Music PlayScene::DOG{"", "", 0, "", {"man"}, "bgm1"};
const PlayScene::Music PlayScene::RABBIT{"", "", 0, "bgm2", {"man", "warn"}, "bgm2"};

void PlayScene::setUpFrame() {
    py_ = y();
    placeAtLeftEdge(*btback);
    back_ = onClick(btback, [this] { onback(); });
    if (!music_.setUpSound.empty())
        SoundPlayControl::playSoundMethod(music_.setUpChannel, music_.setUpSound, music_.setUpLoops);
}

void PlayScene::onback() {
    // Frozen: nothing of the play (a landing, a put-back, a win) may go on under the veil.
    leave(Leave::to("game1").stopping(music_.stopOnBack).music(music_.carouselSound).freeze());
}

void PlayScene::endPlay(bool keepTicking) {
    btback->setVisible(false);
    back_.disconnect();
    for (auto& press : presses_) press.disconnect();
    presses_.clear();
    if (!keepTicking) stopTicking();
}

void PlayScene::handToPopup(const std::shared_ptr<DisplayObject>& character, double scale) {
    if (!music_.wonSound.empty()) SoundPlayControl::playSoundMethod("bg", music_.wonSound);
    GameClip::of(*this).winMc->show(character, scale);
}

Connection PlayScene::onPress(DisplayObject& target, std::function<void(PointerEvent&)> fn) {
    std::erase_if(presses_, [](const Connection& c) { return !c.connected(); });
    presses_.push_back(listen(target, PointerEvent::DOWN, [this, fn = std::move(fn)](Event& e) {
        // The back button stands on the scene: its press is the way out, not a move of the play.
        if (!onBackButton(e)) fn(static_cast<PointerEvent&>(e));
    }));
    return Connection(presses_.back().state());
}

bool PlayScene::onBackButton(const Event& e) const {
    return btback->contains(dynamic_cast<const DisplayObject*>(e.target()));
}

void PlayScene::shake(int legs) {
    // Every shake starts from rest; each leg is laid out by its delay, so it takes exactly its time.
    for (auto& leg : shake_) leg.disconnect();
    shake_.clear();
    setY(py_);
    for (int leg = 0; leg < legs; ++leg) {
        TweenOptions o;
        o.delay = leg * SHAKE_LEG_SECONDS;
        shake_.push_back(tween(*this, SHAKE_LEG_SECONDS, {{Prop::y, leg % 2 ? py_ : py_ + SHAKE_DROP}}, o));
    }
}

double PlayScene::random() { return Runtime::current()->random().next(); }

int PlayScene::rounded(double a, double b) { return Runtime::current()->random().roundedChoice(a, b); }

int PlayScene::nowMs() { return int(std::lround(Runtime::current()->clock().now())); }

}  // namespace cz
