/*
 * Keeps the ordered child list of a display node and the parent links that mirror it. Adding and
 * removing meet in attach and detachAt, which change list and link together and mark the tree
 * dirty; the public methods around them check arguments and send the stage events. Those events
 * run handlers that may change the tree, so lists are copied and indexes looked up again around
 * them. Bounds and hit tests walk the same list, passing over invisible children and masks.
 */
#include "Container.h"

#include <algorithm>

#include "Stage.h"

namespace cz {

namespace {
void broadcastStageEvent(DisplayObject& obj, const char* type) {
    // Holds the object through its own handlers, which may drop the last other reference to it.
    DisplayObjectPtr keep = obj.shared_from_this();
    obj.dispatchEvent(type);
    if (auto* c = dynamic_cast<Container*>(&obj)) {
        auto kids = c->children();  // handlers may change the list
        for (auto& k : kids) broadcastStageEvent(*k, type);
    }
}
}  // namespace

// The point is in stage space and is mapped back into the mask's own space. A mask scaled to zero
// has no inverse and counts as not hit.
bool hitsMask(const DisplayObject& mask, Point stagePoint) {
    Matrix m = mask.concatenatedMatrix();
    if (!m.invertible()) return false;
    return mask.hitTestLocal(m.inverted().apply(stagePoint));
}

Container::~Container() {
    for (auto& child : children_)
        if (child->parent_ == this) child->parent_ = nullptr;
}

DisplayObjectPtr Container::addChild(DisplayObjectPtr child) {
    // A child already here is detached before it is inserted, so the top index is one lower: with
    // 3 children, re-adding one gives index 2, the end of the 2 that remain.
    int top = numChildren() - (child && child->parent_ == this ? 1 : 0);
    return addChildAt(std::move(child), top);
}

DisplayObjectPtr Container::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) return child;
    // A container cannot hold one of its own ancestors.
    if (auto* asContainer = dynamic_cast<Container*>(child.get()); asContainer && asContainer->contains(this))
        return child;
    // Read before the detach below, which clears the parent link that stage() climbs. A move
    // within the stage therefore sends no addedToStage.
    bool wasOnStage = child->stage() != nullptr;
    if (Container* old = child->parent_) {
        int at = old->getChildIndex(child.get());
        old->detachAt(at);
    }
    // Clamped after the detach, since the old parent may be this container and now hold one child
    // fewer.
    index = std::clamp(index, 0, numChildren());
    attach(child, index);
    if (!wasOnStage && stage()) broadcastStageEvent(*child, Event::ADDED_TO_STAGE);
    return child;
}

void Container::attach(DisplayObjectPtr child, int index) {
    child->parent_ = this;
    children_.insert(children_.begin() + index, child);
    child->invalidate();
    invalidate();
}

DisplayObjectPtr Container::detachAt(int index) {
    DisplayObjectPtr child = children_[index];
    children_.erase(children_.begin() + index);
    if (auto* s = stage()) {
        s->noteRemoved(*child);
        s->invalidate();
    }
    child->parent_ = nullptr;
    invalidate();
    return child;
}

DisplayObjectPtr Container::removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }

DisplayObjectPtr Container::removeChild(DisplayObject* child) { return removeChildAt(getChildIndex(child)); }

DisplayObjectPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr child = children_[index];
    if (stage()) {
        // Sent while the child is still in the tree, so its handlers can reach stage() and
        // parent().
        broadcastStageEvent(*child, Event::REMOVED_FROM_STAGE);
        index = getChildIndex(child.get());  // the handlers may have moved it
        // A handler already took the child out, so there is nothing left to detach.
        if (index < 0) return child;
    }
    return detachAt(index);
}

void Container::removeChildren() {
    while (numChildren() > 0) removeChildAt(numChildren() - 1);
}

DisplayObjectPtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObjectPtr Container::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void Container::setChildIndex(const DisplayObject* child, int index) {
    int at = getChildIndex(child);
    if (at < 0) return;
    // The index is the final position: moving A to 2 in [A, B, C] erases to [B, C], then inserts
    // to give [B, C, A].
    index = std::clamp(index, 0, numChildren() - 1);
    if (at == index) return;
    DisplayObjectPtr keep = children_[at];
    children_.erase(children_.begin() + at);
    children_.insert(children_.begin() + index, keep);
    invalidate();
}

bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

Rect Container::boundsIn(const Matrix& toTarget) const {
    Rect r = ownBoundsIn(toTarget);
    for (auto& c : children_) {
        if (!c->visible() || c->isMask()) continue;
        r = r.united(c->boundsIn(c->matrix().concat(toTarget)));
    }
    return r;
}

bool Container::hitTestLocal(Point p) const {
    if (ownHitTest(p)) return true;
    for (auto& c : children_) {
        if (!c->visible() || c->isMask()) continue;
        // Masks are tested in stage space, so the point is mapped out of this container's space
        // first.
        if (c->mask() && !hitsMask(*c->mask(), concatenatedMatrix().apply(p))) continue;
        Matrix m = c->matrix();
        if (!m.invertible()) continue;
        if (c->hitTestLocal(m.inverted().apply(p))) return true;
    }
    return false;
}

void Container::dispose() {
    if (isDisposed()) return;
    DisplayObject::dispose();
    // A copy, so the loop survives changes to the list. The children stay attached after disposal.
    auto kids = children_;
    for (auto& k : kids) k->dispose();
}

}  // namespace cz
