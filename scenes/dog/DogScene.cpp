#include "DogScene.h"

#include "engine/host/Runtime.h"
#include "shell/DarkScene.h"
#include "shell/GameRoot.h"
#include "shell/ScreenEdges.h"
#include "shell/WinPopup.h"
#include "sound/SoundPlayControl.h"

namespace cz {

DogScene::DogScene() {
    addFrameScript(1, [this] { init(); });
}

MovieClip* DogScene::con() const { return mv_ ? mv_->getChild<MovieClip>("con").get() : nullptr; }

void DogScene::init() {
    mov_ = getChild<MovieClip>("mov");
    mv_ = getChild<MovieClip>("mv");
    btback_ = getChildByName("btback");
    for (int n = 1; n <= DogShow::BUTTONS; ++n) {
        buttons_[n - 1] = getChild<MovieClip>("bt" + std::to_string(n));
        hints_[n - 1] = getChild<MovieClip>("mov" + std::to_string(n));
        if (!buttons_[n - 1] || !hints_[n - 1]) return;
    }
    if (!mov_ || !mv_ || !btback_) return;

    mv_->stop();
    mv_->setVisible(false);
    if (auto* c = con()) c->stop();
    for (int n = 1; n <= DogShow::BUTTONS; ++n) {
        MovieClip& bt = button(n);
        bt.setVisible(n == 1);
        presses_[n - 1] = owned(*this, bt.addEventListener(PointerEvent::DOWN, [this, &bt](Event&) { btdown(bt); }));
        hint(n).setVisible(false);
    }
    tid_ = everyMs(*this, HINT_MS, [this] { ts(); });
    placeAtLeftEdge(*btback_);
    back_ = owned(*this, btback_->addEventListener(PointerEvent::CLICK, [this](Event&) { onback(); }));
    py_ = y();
    showMov();
}

void DogScene::showMov() {
    mov_->gotoAndStop(1);
    mov_->setVisible(true);
    mov_->play();
    introOver_ = owned(*this, mov_->addEventListener("over", [this](Event&) { onMoved(); }));
    mv_->gotoAndStop(1);
    mv_->setVisible(true);
}

void DogScene::onMoved() {
    introOver_.disconnect();
    mv_->gotoAndStop("disappear");
    vanish_ = delayed(*this, VANISH_SECONDS, [this] { dised(); });
}

void DogScene::dised() {
    int n = show_.popNext();
    hint(n).setVisible(true);
    MovieClip& bt = button(n);
    bt.setVisible(true);
    bt.setScale(POP_FROM);
    TweenOptions pop;
    pop.ease = ease::backOut;
    pop_ = tweenTo(*this, buttons_[n - 1], POP_SECONDS, {{"scale", 1}}, pop);
    SoundPlayControl::playSoundMethod("games", "csound2");
}

void DogScene::ts() {
    if (show_.hintDue()) hint(show_.nowid()).play();
}

void DogScene::btdown(const DisplayObject& button) {
    int trick = DogShow::trickOfButton(button.name());
    if (trick == 0 || !show_.tap()) return;
    mv_->setVisible(true);
    mv_->gotoAndStop("q" + std::to_string(trick));
    if (MovieClip* c = con()) {
        c->gotoAndPlay(1);
        trickOver_ = owned(*this, c->addEventListener("over", [this](Event&) { onpd(); }));
        trickShake_ = owned(*this, c->addEventListener("shake", [this](Event&) { onshake(); }));
    }
    for (auto& h : hints_) h->setVisible(false);
}

void DogScene::onshake() {
    // Every shake starts from rest; the odd number of legs leaves the screen low.
    // The legs are laid out by delay, so that each takes exactly its 0.1 s.
    stopShaking();
    setY(py_);
    for (int leg = 0; leg < SHAKE_LEGS; ++leg) {
        TweenOptions o;
        o.delay = leg * SHAKE_LEG_SECONDS;
        shake_[leg] =
            tweenTo(*this, shared_from_this(), SHAKE_LEG_SECONDS, {{"y", leg % 2 ? py_ : py_ + SHAKE_DROP}}, o);
    }
}

void DogScene::stopShaking() {
    for (auto& leg : shake_) leg.disconnect();
}

void DogScene::stopTrickListening() {
    trickOver_.disconnect();
    trickShake_.disconnect();
}

void DogScene::onpd() {
    stopTrickListening();
    mv_->setVisible(false);
    if (show_.trickOver()) {
        mv_->gotoAndStop(1);
        MovieClip* c = con();
        if (c) c->gotoAndStop(WIN_POSE_FRAME);
        mv_->setVisible(true);
        if (auto* game = gameClip(*this))
            if (auto popup = game->getChild<m9121_79>("winMc"); popup && c) popup->show(c->shared_from_this(), 1);
        btback_->setVisible(false);
        back_.disconnect();
        for (auto& p : presses_) p.disconnect();
        tid_.disconnect();
        return;
    }
    hint(show_.nowid()).setVisible(false);
    button(show_.nowid()).setVisible(false);
    showMov();
}

void DogScene::onback() {
    back_.disconnect();
    for (auto& p : presses_) p.disconnect();
    stopTrickListening();
    if (MovieClip* c = con()) c->stop();
    tid_.disconnect();
    // Nothing of the show may go on under the veil: the next act, a button popping, a shake.
    introOver_.disconnect();
    vanish_.disconnect();
    pop_.disconnect();
    stopShaking();
    DarkScene::getInstanse()->darkThen(*this, [this] { onD22(); });
    SoundPlayControl::stopSoundMethod("man");
}

void DogScene::onD22() {
    SoundPlayControl::playSoundMethod("bg", "bgm1");
    if (auto* game = gameClip(*this)) game->gotoAndStop("game1");
}

}  // namespace cz
