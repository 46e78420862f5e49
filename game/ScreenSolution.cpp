/*
 * Holds the stage metrics that layouts read and tells listeners when they are updated.
 */
#include "ScreenSolution.h"

#include "engine/host/Runtime.h"

namespace cz {

ScreenSolution& ScreenSolution::getInstance() { return Runtime::current()->service<ScreenSolution>(); }

Connection ScreenSolution::listen(DisplayObject& owner, std::function<void()> fn) {
    return listenRecord(owner, [fn = std::move(fn)](PropertyBag&) { fn(); });
}

void ScreenSolution::init(double designWidth, double designHeight) {
    sw = designWidth;
    sh = designHeight;
}

void ScreenSolution::update(double stageWidth, double stageHeight) {
    curW = stageWidth;
    curH = stageHeight;
    scale = curH / sh;
    scaleX = curW / sw;
    scaleY = curH / sh;
    // A 1536 by 2048 stage gives 2048 / 1536 = 1.33, below 1.4, so isPad is true.
    isPad = curH / curW < kPadRatio;
    // Comes last so that callbacks read the new values.
    broadcast();
}

}  // namespace cz
