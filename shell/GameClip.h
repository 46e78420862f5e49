// The game clip `game`: its frame labels are the screens ("start", "game1",
// "game2", "sgame1" to "sgame6", "empty"); the splash plays on frame 1. The
// popup `winMc`, the completion effect `donemov`, the settings panel `setbox`
// and its button `btset` live on it across every screen.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class game_1 : public MovieClip {
public:
    static constexpr int kSplashFrame = 1;
    static constexpr int kTitleFrame = 2;  // "start"

    game_1();

private:
    void onTitle();
};

}  // namespace cz
