// The design size against the real stage size, recorded once at start-up for
// the overlays that lay themselves out from it: `scale` fits the design height
// to the stage, `isPad` marks squat, tablet-like screens (height / width
// below 1.4). `update` tells the "RESIZE" callbacks.
//
// One per run, reached through getInstance (a runtime service).
#pragma once

#include <memory>
#include <type_traits>

#include "Listener.h"

namespace cz {

class ScreenSolution {
public:
    static constexpr const char* KEY = "RESIZE";
    static constexpr double kPadRatio = 1.4;

    static ScreenSolution& getInstance();

    void init(double designWidth, double designHeight);
    void update(double stageWidth, double stageHeight);

    template <class T>
    void addListener(Listener::Method<T> method, const std::shared_ptr<std::type_identity_t<T>>& owner) {
        listener_.addListener(KEY, method, owner);
    }
    template <class T>
    void removeListener(Listener::Method<T> method, const std::type_identity_t<T>* owner) {
        listener_.removeListener(KEY, method, owner);
    }

    double sw = 1080, sh = 1920;
    double curW = 0, curH = 0;
    double scale = 1, scaleX = 1, scaleY = 1;
    bool isPad = false;

private:
    Listener listener_;
};

}  // namespace cz
