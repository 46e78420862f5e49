/*
 * Finds the stage's side edges in a parent's coordinates and sets buttons against them.
 */
#include "ScreenEdges.h"

#include "engine/display/Container.h"
#include "engine/host/Runtime.h"

namespace cz {

namespace {
constexpr double kMargin = 10;

double stageEdgeIn(const DisplayObject& space, double stageX) {
    // Borrowing the origin's stage y keeps the edge point level with the origin on the stage.
    Point origin = space.localToGlobal({0, 0});
    return space.globalToLocal({stageX, origin.y}).x;
}
}  // namespace

double visibleLeft(const DisplayObject& space) { return stageEdgeIn(space, 0); }

double visibleRight(const DisplayObject& space) { return stageEdgeIn(space, Runtime::current()->stage().stageWidth()); }

void placeAtLeftEdge(DisplayObject& button) {
    // With the edge at -100 and a width of 80, x becomes -100 + 40 + 10 = -50.
    if (auto* p = button.parent()) button.setX(visibleLeft(*p) + button.width() / 2 + kMargin);
}

void placeAtRightEdge(DisplayObject& button) {
    if (auto* p = button.parent()) button.setX(visibleRight(*p) - button.width() / 2 - kMargin);
}

}  // namespace cz
