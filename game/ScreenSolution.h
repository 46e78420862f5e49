// The design size against the real stage size, recorded once at start-up for
// the overlays that lay themselves out from it: `scale` fits the design height
// to the stage, `isPad` marks squat, tablet-like screens (height / width
// below 1.4). `update` tells the "RESIZE" callbacks.
//
// One per run, reached through getInstance (a runtime service).
#pragma once

#include <functional>

#include "Broadcaster.h"

namespace cz {

class ScreenSolution : public Broadcaster {
public:
    static constexpr const char* KEY = "RESIZE";
    static constexpr double kPadRatio = 1.4;

    ScreenSolution() : Broadcaster(KEY) {}

    static ScreenSolution& getInstance();

    void init(double designWidth, double designHeight);
    void update(double stageWidth, double stageHeight);

    // A resize callback of `owner`'s own; it ends with the owner.
    Connection listen(DisplayObject& owner, std::function<void()> fn);

    double sw = 1080, sh = 1920;
    double curW = 0, curH = 0;
    double scale = 1, scaleX = 1, scaleY = 1;
    bool isPad = false;
};

}  // namespace cz
