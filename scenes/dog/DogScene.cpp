#include "DogScene.h"

#include "game/ScreenEdges.h"
#include "shell/GameClip.h"
#include "sound/SoundPlayControl.h"

namespace cz {

void DogScene::ready() {
    mv->stop();
    mv->setVisible(false);
    if (auto c = con.get()) c->stop();
    for (int n = 1; n <= DogShow::BUTTONS; ++n) {
        SquashButton& bt = *buttons.at(n);
        bt.setVisible(n == 1);
        presses_[n - 1] = listen(bt, PointerEvent::DOWN, [this, &bt] { btdown(bt); });
        hints.at(n)->setVisible(false);
    }
    tid_ = every(HINT_MS, [this] { ts(); });
    placeAtLeftEdge(*btback);
    back_ = onClick(btback, [this] { onback(); });
    py_ = y();
    showMov();
}

void DogScene::showMov() {
    mov->gotoAndStop(1);
    mov->setVisible(true);
    mov->play();
    introOver_ = listen(*mov, "over", [this] { onMoved(); });
    mv->gotoAndStop(1);
    mv->setVisible(true);
}

void DogScene::onMoved() {
    introOver_.disconnect();
    mv->gotoAndStop("disappear");
    vanish_ = delay(VANISH_SECONDS, [this] { dised(); });
}

void DogScene::dised() {
    int n = show_.popNext();
    hints.at(n)->setVisible(true);
    SquashButton& bt = *buttons.at(n);
    bt.setVisible(true);
    bt.setScale(POP_FROM);
    TweenOptions pop;
    pop.ease = ease::backOut;
    pop_ = tween(bt, POP_SECONDS, {{Prop::scale, 1}}, pop);
    SoundPlayControl::playSoundMethod("games", "csound2");
}

void DogScene::ts() {
    if (show_.hintDue()) hints.at(show_.nowid())->play();
}

void DogScene::btdown(const DisplayObject& button) {
    int trick = DogShow::trickOfButton(button.name());
    if (trick == 0 || !show_.tap()) return;
    mv->setVisible(true);
    mv->gotoAndStop("q" + std::to_string(trick));
    if (auto c = con.get()) {
        c->gotoAndPlay(1);
        trickOver_ = listen(*c, "over", [this] { onpd(); });
        trickShake_ = listen(*c, "shake", [this] { onshake(); });
    }
    for (int n = 1; n <= DogShow::BUTTONS; ++n) hints.at(n)->setVisible(false);
}

void DogScene::onshake() {
    // Every shake starts from rest; the odd number of legs leaves the screen low.
    // The legs are laid out by delay, so that each takes exactly its 0.1 s.
    stopShaking();
    setY(py_);
    for (int leg = 0; leg < SHAKE_LEGS; ++leg) {
        TweenOptions o;
        o.delay = leg * SHAKE_LEG_SECONDS;
        shake_[leg] = tween(*this, SHAKE_LEG_SECONDS, {{Prop::y, leg % 2 ? py_ : py_ + SHAKE_DROP}}, o);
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
    mv->setVisible(false);
    if (show_.trickOver()) {
        mv->gotoAndStop(1);
        auto c = con.get();
        if (c) c->gotoAndStop(WIN_POSE_FRAME);
        mv->setVisible(true);
        if (c) GameClip::of(*this).winMc->show(c, 1);
        btback->setVisible(false);
        back_.disconnect();
        for (auto& p : presses_) p.disconnect();
        tid_.disconnect();
        return;
    }
    hints.at(show_.nowid())->setVisible(false);
    buttons.at(show_.nowid())->setVisible(false);
    showMov();
}

void DogScene::onback() {
    if (auto c = con.get()) c->stop();
    // Nothing of the show may go on under the veil: the next act, a button popping, a shake.
    leave(Leave::to("game1").stopping({"man"}).music("bgm1").freeze());
}

}  // namespace cz
