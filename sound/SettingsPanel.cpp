/*
 * Turns presses and drags on two slider bars into the music and effects volumes. Frame 1 hides the
 * panel, hooks up the bars and sets both knobs and volumes; `show` only reveals it. A press on a
 * bar records which bar is held, and `setKnob` uses that record for the press and for the stage
 * moves that follow.
 */
#include "SettingsPanel.h"

#include <algorithm>

#include "SoundPlayControl.h"
#include "engine/host/Runtime.h"

namespace cz {

m8932_91::m8932_91() {
    addFrameScript(1, [this] { init(); });
}

// Gives null when the box or the bar is absent; callers check for it.
std::shared_ptr<MovieClip> m8932_91::bar(int n) const {
    auto box = getChild<Container>("box");
    return box ? box->getChild<MovieClip>("bar" + std::to_string(n)) : nullptr;
}

void m8932_91::init() {
    setVisible(false);
    for (int n : {1, 2})
        if (auto b = bar(n)) listen(*b, PointerEvent::DOWN, [this, n](Event& e) { onBarDown(n, e); });
    if (auto dark = getChildByName("dark")) listen(*dark, PointerEvent::DOWN, [this](Event&) { setVisible(false); });

    auto place = [this](int n, double x) {
        if (auto b = bar(n))
            if (auto knob = b->getChildByName("bt")) knob->setX(x);
    };
    place(1, kMusicKnobStart);
    place(2, kEffectsKnobStart);
    // The volumes are set even if a knob is absent: -144.7 gives 85.3 / 460, about 0.185, and -120
    // gives 110 / 460, about 0.239.
    SoundPlayControl::vol_bg(sliderValue(kMusicKnobStart));
    SoundPlayControl::vol_game(sliderValue(kEffectsKnobStart));
}

void m8932_91::show() {
    setVisible(true);
    if (auto dark = getChildByName("dark")) {
        dark->setAlpha(0);
        fade_ = tweenTo(*this, dark, 0.6, {{"alpha", 1}});
    }
    if (auto box = getChildByName("box")) {
        // The start position is set before the tween, which moves the box from there to 0.
        box->setY(-1200);
        drop_ = tweenTo(*this, box, 0.6, {{"y", 0}});
    }
}

void m8932_91::onBarDown(int n, Event& e) {
    auto* p = e.as<PointerEvent>();
    if (!p) return;
    moveAim_ = bar(n);
    style_ = n;
    // The knob jumps to the pointer at once, before any move.
    setKnob(p->stageX, p->stageY);

    // The drag goes on wherever the pointer moves, until it is released.
    move_.disconnect();
    // Ends a drag still open from an earlier press, so that two sets of listeners don't run
    // together.
    release_.disconnect();
    Stage& stage = Runtime::current()->stage();
    move_ = owned(*this, stage.addEventListener(PointerEvent::MOVE, [this](Event& ev) {
        if (auto* m = ev.as<PointerEvent>()) setKnob(m->stageX, m->stageY);
    }));
    release_ = owned(*this, stage.addEventListener(PointerEvent::UP, [this](Event&) {
        move_.disconnect();
        release_.disconnect();
    }));
}

void m8932_91::setKnob(double stageX, double stageY) {
    if (!moveAim_) return;
    auto knob = moveAim_->getChildByName("bt");
    if (!knob) return;
    // The pointer is measured in the bar's own space, where the knob lives as its child. A pointer
    // at 300 is held at 230, which gives volume 1; the middle, 0, gives 0.5.
    double x = std::clamp(moveAim_->globalToLocal({stageX, stageY}).x, -kTrackEnd, kTrackEnd);
    knob->setX(x);
    if (style_ == 1)
        SoundPlayControl::vol_bg(sliderValue(x));
    else
        SoundPlayControl::vol_game(sliderValue(x));
}

}  // namespace cz
