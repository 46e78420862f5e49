// The game clip `game` (symbol "game_1"): its frame labels are the screens
// ("start", "game1", "game2", "sgame1" to "sgame6", "empty"); the splash plays
// on frame 1. The popup `winMc`, the completion effect `donemov`, the settings
// panel `setbox` and its button `btset` live on it across every screen.
#pragma once

#include "DoneEffect.h"
#include "WinPopup.h"
#include "game/Screen.h"

namespace cz {

class GameClip : public Screen {
public:
    static constexpr const char* SYMBOL = "game_1";
    static constexpr int kSplashFrame = 1;
    static constexpr int kTitleFrame = 2;  // "start"

    GameClip();

    // The game clip that `screen` is shown in.
    static GameClip& of(const DisplayObject& screen);

    Part<WinPopup> winMc{this, "winMc"};
    Part<DoneEffect> donemov{this, "donemov"};
    Part<MovieClip> setbox{this, "setbox"};
    Part<DisplayObject> btset{this, "btset"};

private:
    void onTitle();
};

}  // namespace cz
