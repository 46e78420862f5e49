/*
 * Lets a press jump ahead in the splash until kSkipEnds, then sends the game clip to "start".
 */
#include "SplashScreen.h"

namespace cz {

SplashScreen::SplashScreen() {
    addFrameScript(kSkipEnds, [this] { skip_.disconnect(); });
    addFrameScript(kLast, [this] {
        stop();
        game().gotoAndStop("start");
    });
}

void SplashScreen::ready() {
    skip_ = listen(*this, PointerEvent::DOWN, [this] { gotoAndPlay(kSkipTo); });
}

}  // namespace cz
