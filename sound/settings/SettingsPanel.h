// The settings panel `setbox` on the game clip (symbol "m8932_91"): a music
// slider `box.bar1` and an effects slider `box.bar2` over a dim layer `dark`.
// Its set-up fixes the start volumes of the run (knobs at -144.7 and -120 on
// tracks from -230 to 230).
#pragma once

#include "game/Screen.h"

namespace cz {

class SettingsPanel : public Screen {
public:
    static constexpr const char* SYMBOL = "m8932_91";
    static constexpr double kTrackEnd = 230;
    static constexpr double kMusicKnobStart = -144.7;
    static constexpr double kEffectsKnobStart = -120;

    // Opens the panel: the dim layer fades in and the box drops in from above.
    void show();
    // A knob position as a volume, 0 at the track's left end to 1 at its right end.
    static double sliderValue(double knobX) { return (knobX + kTrackEnd) / (2 * kTrackEnd); }

private:
    void ready() override;
    void onBarDown(int n, Event& e);
    void setKnob(double stageX, double stageY);
    DisplayObject& knob(int n) const { return n == 1 ? *musicKnob : *effectsKnob; }

    Part<DisplayObject> dark{this, "dark"};
    Part<DisplayObject> box{this, "box"};
    PartSeries<MovieClip> bars{this, "box.bar", 1, 2};
    Part<DisplayObject> musicKnob{this, "box.bar1.bt"};
    Part<DisplayObject> effectsKnob{this, "box.bar2.bt"};

    MovieClip* moveAim_ = nullptr;
    int style_ = 0;
    Connection move_, release_;
};

}  // namespace cz
