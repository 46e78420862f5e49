// The title screen (symbol "开场_100"): 120 frames of intro with the six
// animals on their hill, then it waits for the start button `bt`, which
// closes the veil and brings the carousel ("game1"); the music carries on.
#pragma once

#include "game/Screen.h"
#include "game/SquashButton.h"

namespace cz {

class TitleScreen : public Screen {
public:
    static constexpr const char* SYMBOL = "开场_100";
    static constexpr int kIntroFrames = 120;

    TitleScreen();

private:
    void waitForStart();
    void onStart();

    Part<SquashButton> bt{this, "bt"};
    Connection start_;
};

}  // namespace cz
