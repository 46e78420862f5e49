#include "SquashButton.h"

#include "ButtonSound.h"
#include "engine/host/Runtime.h"

namespace cz {

void SquashButton::ready() {
    listen(*this, PointerEvent::DOWN, [this] { press(); });
}

// A screen on its way out takes no input: its buttons no longer answer either.
bool SquashButton::onLeavingScreen() const {
    for (const Container* up = parent(); up; up = up->parent())
        if (auto* screen = dynamic_cast<const Screen*>(up); screen && screen->leaving()) return true;
    return false;
}

void SquashButton::press() {
    if (onLeavingScreen()) return;
    playButtonSound();
    squash_ = tween(*face, 0.08, {{Prop::scale, PRESSED}});
    up_.disconnect();
    // The release may land anywhere on the stage.
    up_ = listen(Runtime::current()->stage(), PointerEvent::UP, [this] { release(); });
}

void SquashButton::release() {
    up_.disconnect();
    TweenOptions spring;
    spring.ease = ease::backOut;
    squash_ = tween(*face, 0.25, {{Prop::scale, 1}}, spring);
}

}  // namespace cz
