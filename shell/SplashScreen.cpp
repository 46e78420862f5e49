#include "SplashScreen.h"

#include "GameRoot.h"
#include "engine/host/Runtime.h"

namespace cz {

BrindleLoading2_2::BrindleLoading2_2() {
    addFrameScript(1, [this] {
        skip_ = owned(*this, addEventListener(PointerEvent::DOWN, [this](Event&) { gotoAndPlay(kSkipTo); }));
    });
    addFrameScript(kSkipEnds, [this] { skip_.disconnect(); });
    addFrameScript(kLast, [this] {
        stop();
        if (auto* game = gameClip(*this)) game->gotoAndStop("start");
    });
}

}  // namespace cz
