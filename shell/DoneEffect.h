// The completion effect `donemov` on the game clip (symbol "元件5复制3_87"):
// stars, confetti and the "win" jingle over a won scene. Its art does the
// rest: frame 1 stops and hides it, frame 2 plays the jingle, and after its
// last frame the timeline wraps to frame 1, so one start runs the effect once
// and puts it away.
#pragma once

#include "game/Screen.h"

namespace cz {

class DoneEffect : public Screen {
public:
    static constexpr const char* SYMBOL = "元件5复制3_87";

    // From the beginning, visible.
    void start();
    // Stops where it is and hides.
    void halt();
};

}  // namespace cz
