/*
 * Shrinks the inner face on a press and springs it back through a stage listener that lasts for
 * one release.
 */
#include "SquashButton.h"

#include "engine/host/Runtime.h"

namespace cz {

namespace {
constexpr double kPressed = 0.9;
}

SquashButton::SquashButton() {
    setMouseChildren(false);
    addFrameScript(1, [this] { listen(*this, PointerEvent::DOWN, [this](Event&) { press(); }); });
}

void SquashButton::press() {
    auto face = getChildByName("face");
    if (!face) return;
    squash_ = tweenTo(*this, face, 0.08, {{"scale", kPressed}});
    // A press that comes before the last one's release replaces its listener, so one release runs
    // `release` once.
    up_.disconnect();
    // The release may land anywhere on the stage.
    up_ = owned(*this, Runtime::current()->stage().addEventListener(PointerEvent::UP, [this](Event&) { release(); }));
}

void SquashButton::release() {
    up_.disconnect();
    auto face = getChildByName("face");
    if (!face) return;
    TweenOptions spring;
    // With backOut the face grows a little past full size before it settles at 1.
    spring.ease = ease::backOut;
    squash_ = tweenTo(*this, face, 0.25, {{"scale", 1}}, spring);
}

}  // namespace cz
