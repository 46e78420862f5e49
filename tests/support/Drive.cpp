/*
 * Steps the runtime by frames, by clock time or until a condition holds, and taps objects at the
 * middle of their bounds.
 */
#include "Drive.h"

namespace cz::test {

void runFrames(Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.step();
}

void runMs(Runtime& rt, double ms) {
    // The end is fixed before the first step; the small tolerance in the loop keeps rounding from
    // costing an extra frame.
    double until = rt.clock().now() + ms;
    while (rt.clock().now() < until - 1e-6) rt.step();
}

::testing::AssertionResult runUntil(Runtime& rt, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return ::testing::AssertionSuccess();
        rt.step();
    }
    // Asked once more, so the last step counts too.
    return done() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "never happened";
}

Point stageCentre(const DisplayObject& obj) {
    Rect b = obj.stageBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// No frame runs between press and release.
void tapOn(Runtime& rt, const DisplayObject& obj) {
    Point p = stageCentre(obj);
    rt.stage().pointerDown(p.x, p.y);
    rt.stage().pointerUp(p.x, p.y);
}

}  // namespace cz::test
