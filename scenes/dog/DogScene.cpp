/*
 * Plays the dog's acts as a loop driven by clip events, while DogShow keeps the state. showMov
 * starts an intro, whose "over" leads through onMoved and a delay to dised, where the next button
 * begins to wait. An accepted tap starts the trick, and its "over" reaches onpd, which either wins
 * or returns to showMov.
 */
#include "DogScene.h"

#include "sound/SoundPlayControl.h"

namespace cz {

void DogScene::ready() {
    mv->stop();
    mv->setVisible(false);
    if (auto c = con.get()) c->stop();
    for (int n = 1; n <= DogShow::BUTTONS; ++n) {
        SquashButton& bt = *buttons.at(n);
        bt.setVisible(n == 1);
        onPress(bt, [this, &bt](PointerEvent&) { btdown(bt); });
        hints.at(n)->setVisible(false);
    }
    tid_ = every(HINT_MS, [this] { ts(); });
    setUpFrame();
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
    delay(VANISH_SECONDS, [this] { dised(); });
}

void DogScene::dised() {
    int n = show_.popNext();
    hints.at(n)->setVisible(true);
    SquashButton& bt = *buttons.at(n);
    bt.setVisible(true);
    bt.setScale(POP_FROM);
    TweenOptions pop;
    pop.ease = ease::backOut;
    tween(bt, POP_SECONDS, {{Prop::scale, 1}}, pop);
    SoundPlayControl::playSoundMethod("games", "csound2");
}

void DogScene::ts() {
    // hintDue is true only after popNext has run, so nowid is 1 to 5 here, not its initial 0.
    if (show_.hintDue()) hints.at(show_.nowid())->play();
}

void DogScene::btdown(const DisplayObject& button) {
    int trick = DogShow::trickOfButton(button.name());
    // The name is tested first because tap() uses up the waiting state. A second tap during the
    // trick finds nothing waiting and ends here.
    if (trick == 0 || !show_.tap()) return;
    mv->setVisible(true);
    mv->gotoAndStop("q" + std::to_string(trick));
    // con belongs to the label just set, so it must be fetched after the jump to "q" and the
    // trick's number.
    if (auto c = con.get()) {
        c->gotoAndPlay(1);
        trickOver_ = listen(*c, "over", [this] { onpd(); });
        trickShake_ = listen(*c, "shake", [this] { onshake(); });
    }
    for (int n = 1; n <= DogShow::BUTTONS; ++n) hints.at(n)->setVisible(false);
}

void DogScene::onshake() { shake(SHAKE_LEGS); }

void DogScene::stopTrickListening() {
    trickOver_.disconnect();
    trickShake_.disconnect();
}

void DogScene::onpd() {
    stopTrickListening();
    mv->setVisible(false);
    // This call also counts the trick, so it must run once per trick.
    if (show_.trickOver()) {
        mv->gotoAndStop(1);
        auto c = con.get();
        if (c) c->gotoAndStop(WIN_POSE_FRAME);
        mv->setVisible(true);
        tid_.disconnect();
        if (c) win(c, 1);
        return;
    }
    hints.at(show_.nowid())->setVisible(false);
    buttons.at(show_.nowid())->setVisible(false);
    showMov();
}

void DogScene::onback() {
    // The trick stops where it is, sounds and all.
    if (auto c = con.get()) c->stop();
    PlayScene::onback();
}

}  // namespace cz
