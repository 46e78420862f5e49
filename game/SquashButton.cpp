#include "SquashButton.h"

#include "engine/host/Runtime.h"

namespace cz {

void SquashButton::ready() {
    listen(*this, PointerEvent::DOWN, [this] { press(); });
}

void SquashButton::press() {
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
