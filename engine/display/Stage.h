// The root of the display tree: its size is the window's (or the headless
// stage's) in pixels. It routes pointer input: each press, move and release goes
// to the topmost visible, pointer-enabled object under the point and bubbles up
// to the stage, so stage listeners hear every pointer event; a click follows a
// release on the object that took the press.
#pragma once

#include <utility>

#include "Container.h"
#include "engine/events/Event.h"

namespace cz {

class Stage : public Container {
public:
    Stage(int width, int height) : width_(width), height_(height) {}
    const char* typeName() const override { return "Stage"; }
    Stage* asStage() override { return this; }

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Changes the size and dispatches "resize" on the stage.
    void resize(int width, int height);

    // Pointer input in stage pixels (from the host's event queue).
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    Point pointerPosition() const { return pointer_; }
    bool pointerIsDown() const { return pressed_ != nullptr; }

    // The object that would take a pointer event at a stage point (the stage itself when nothing else).
    DisplayObjectPtr hitTarget(double x, double y);
    // Also lets go of a press still held (which may be the stage itself).
    void dispose() override;

    // Areas where objects that left the tree were last drawn, for the renderer.
    void noteRemoved(const DisplayObject& obj) {
        auto* m = obj.renderMemo();
        if (!m) return;
        if (!m->drawnBounds.isEmpty()) damage_.push_back(m->drawnBounds);
        m->removed = true;
    }
    std::vector<Rect> takeDamage() { return std::move(damage_); }
    // Set when a mask changed: what it masks may lie anywhere in the tree.
    void invalidateAll() {
        fullWalk_ = true;
        invalidate();
    }
    bool takeFullWalk() { return std::exchange(fullWalk_, false); }

private:
    void dispatchPointer(const char* type, const DisplayObjectPtr& target, double x, double y);

    int width_, height_;
    Point pointer_;
    std::vector<Rect> damage_;
    bool fullWalk_ = false;
    std::shared_ptr<DisplayObject> pressed_;
};

}  // namespace cz
