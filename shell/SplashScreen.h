// The splash `loading` on the game clip's first frame (symbol
// "BrindleLoading2_2"): 480 frames of the maker's logo. A press skips to frame
// 407 until frame 408; frame 480 takes the game clip to the title.
#pragma once

#include "game/Screen.h"

namespace cz {

class SplashScreen : public Screen {
public:
    static constexpr const char* SYMBOL = "BrindleLoading2_2";
    static constexpr int kSkipTo = 407, kSkipEnds = 408, kLast = 480;

    SplashScreen();

private:
    void ready() override;
    Connection skip_;
};

}  // namespace cz
