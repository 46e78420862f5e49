/*
 * Drives the music and effects volumes from two sliders whose parts are bound by path. `ready`
 * hides the panel and sets knobs and volumes to their start values. A press then picks the bar,
 * and stage moves feed `setKnob` until the release.
 */
#include "SettingsPanel.h"

#include <algorithm>

#include "engine/host/Runtime.h"
#include "sound/SoundPlayControl.h"

namespace cz {

void SettingsPanel::ready() {
    setVisible(false);
    for (int n : {1, 2}) listen(*bars.at(n), PointerEvent::DOWN, [this, n](Event& e) { onBarDown(n, e); });
    listen(*dark, PointerEvent::DOWN, [this] { setVisible(false); });

    knob(1).setX(kMusicKnobStart);
    knob(2).setX(kEffectsKnobStart);
    // Moving a knob doesn't set a volume by itself, so both are set here, to about 0.185 and
    // 0.239.
    SoundPlayControl::vol_bg(sliderValue(kMusicKnobStart));
    SoundPlayControl::vol_game(sliderValue(kEffectsKnobStart));
}

void SettingsPanel::show() {
    setVisible(true);
    dark->setAlpha(0);
    tween(*dark, 0.6, {{Prop::alpha, 1}});
    box->setY(-1200);
    tween(*box, 0.6, {{Prop::y, 0}});
}

void SettingsPanel::onBarDown(int n, Event& e) {
    auto* p = e.as<PointerEvent>();
    if (!p) return;
    // `moveAim_` and `style_` must name the same bar: one gives the coordinate space, the other
    // the knob and volume.
    moveAim_ = &*bars.at(n);
    style_ = n;
    setKnob(p->stageX, p->stageY);

    // The drag goes on wherever the pointer moves, until it is released.
    move_.disconnect();
    // Clears what an unfinished drag left behind before new listeners go on.
    release_.disconnect();
    Stage& stage = Runtime::current()->stage();
    move_ = listen(stage, PointerEvent::MOVE, [this](Event& ev) {
        if (auto* m = ev.as<PointerEvent>()) setKnob(m->stageX, m->stageY);
    });
    release_ = listen(stage, PointerEvent::UP, [this] {
        move_.disconnect();
        release_.disconnect();
    });
}

void SettingsPanel::setKnob(double stageX, double stageY) {
    if (!moveAim_) return;
    // Past either end the knob stops at the track's edge: -400 becomes -230, volume 0.
    double x = std::clamp(moveAim_->globalToLocal({stageX, stageY}).x, -kTrackEnd, kTrackEnd);
    knob(style_).setX(x);
    if (style_ == 1)
        SoundPlayControl::vol_bg(sliderValue(x));
    else
        SoundPlayControl::vol_game(sliderValue(x));
}

}  // namespace cz
