// The completion effect `donemov` on the game clip: stars, confetti and the
// "win" jingle over a won scene. Its art does the rest: frame 1 stops and
// hides it, frame 2 plays the jingle, and after its last frame the timeline
// wraps to frame 1, so one start runs the effect once and puts it away.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class DoneEffect : public MovieClip {
public:
    // From the beginning, visible.
    void start();
    // Stops where it is and hides.
    void halt();
};

}  // namespace cz
