#include "Drive.h"

namespace cz::test {

void runFrames(Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.step();
}

void runMs(Runtime& rt, double ms) {
    double until = rt.clock().now() + ms;
    while (rt.clock().now() < until - 1e-6) rt.step();
}

::testing::AssertionResult runUntil(Runtime& rt, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return ::testing::AssertionSuccess();
        rt.step();
    }
    return done() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "never happened";
}

void tapOn(Runtime& rt, const DisplayObject& obj) {
    Rect b = obj.stageBounds();
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    rt.stage().pointerDown(x, y);
    rt.stage().pointerUp(x, y);
}

}  // namespace cz::test
