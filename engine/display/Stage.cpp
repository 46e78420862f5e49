#include "Stage.h"

namespace cz {

namespace {

// The target within `c` for a stage point: its deepest pointer-enabled object
// under the point, `c` itself when only its own leaves are hit, or nullptr.
DisplayObject* findTarget(Container& c, Point stagePoint, const Matrix& toStage) {
    const auto& kids = c.children();
    for (int i = int(kids.size()) - 1; i >= 0; --i) {
        DisplayObject& child = *kids[i];
        if (!child.visible() || child.isMask()) continue;
        if (child.mask() && !hitsMask(*child.mask(), stagePoint)) continue;
        Matrix m = child.matrix().concat(toStage);
        if (!m.invertible()) continue;
        Point local = m.inverted().apply(stagePoint);
        if (auto* sub = dynamic_cast<Container*>(&child)) {
            if (!sub->mouseChildren()) {
                if (sub->mouseEnabled() && sub->hitTestLocal(local)) return sub;
                continue;
            }
            if (DisplayObject* t = findTarget(*sub, stagePoint, m)) return t;
            if (sub->mouseEnabled() && sub->hitTestOwnArt(local)) return sub;  // its own art, beneath its children
            continue;
        }
        // A leaf (shape, bitmap, text) is not a target of its own: it stands for its parent.
        if (child.hitTestLocal(local) && c.mouseEnabled()) return &c;
    }
    return nullptr;
}

}  // namespace

void Stage::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    invalidate();
    dispatchEvent(Event::RESIZE);
}

void Stage::dispose() {
    pressed_ = nullptr;
    Container::dispose();
}

DisplayObjectPtr Stage::hitTarget(double x, double y) {
    DisplayObject* t = findTarget(*this, {x, y}, Matrix{});
    if (!t) return shared_from_this();
    return t->shared_from_this();
}

void Stage::dispatchPointer(const char* type, const DisplayObjectPtr& target, double x, double y) {
    // The path is fixed before any listener runs, and held: a handler may remove
    // the very objects the event is travelling through.
    std::vector<DisplayObjectPtr> path;
    for (DisplayObject* o = target.get(); o; o = o->parent()) path.push_back(o->shared_from_this());
    PointerEvent e(type, x, y);
    setTarget(e, target.get());
    for (auto& node : path) {
        if (node->isDisposed()) continue;
        Point local = node->globalToLocal({x, y});
        e.localX = local.x;
        e.localY = local.y;
        node->deliver(e);
        if (e.propagationStopped()) break;
    }
}

void Stage::pointerDown(double x, double y) {
    pointer_ = {x, y};
    pressed_ = hitTarget(x, y);
    dispatchPointer(PointerEvent::DOWN, pressed_, x, y);
}

void Stage::pointerMove(double x, double y) {
    pointer_ = {x, y};
    dispatchPointer(PointerEvent::MOVE, hitTarget(x, y), x, y);
}

void Stage::pointerUp(double x, double y) {
    pointer_ = {x, y};
    auto target = hitTarget(x, y);
    auto pressed = std::move(pressed_);
    pressed_ = nullptr;
    dispatchPointer(PointerEvent::UP, target, x, y);
    if (pressed && pressed == target && !target->isDisposed() && target->stage() == this)
        dispatchPointer(PointerEvent::CLICK, target, x, y);
}

}  // namespace cz
