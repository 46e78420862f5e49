// The settings panel `setbox` on the game clip: a music slider `box.bar1` and
// an effects slider `box.bar2` over a dim layer `dark`. Its set-up fixes the
// start volumes of the run (knobs at -144.7 and -120 on tracks from -230 to 230).
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class m8932_91 : public MovieClip {
public:
    static constexpr double kTrackEnd = 230;
    static constexpr double kMusicKnobStart = -144.7;
    static constexpr double kEffectsKnobStart = -120;

    m8932_91();
    // Opens the panel: the dim layer fades in and the box drops in from above.
    void show();
    // A knob position as a volume, 0 at the track's left end to 1 at its right end.
    static double sliderValue(double knobX) { return (knobX + kTrackEnd) / (2 * kTrackEnd); }

private:
    void init();
    void onBarDown(int n, Event& e);
    void setKnob(double stageX, double stageY);
    std::shared_ptr<MovieClip> bar(int n) const;

    std::shared_ptr<MovieClip> moveAim_;
    int style_ = 0;
    Connection move_, release_, fade_, drop_;
};

}  // namespace cz
