// A display object that holds children, drawn in order (the last on top).
// Adding a child takes it out of its old parent. Objects entering or leaving
// the stage's tree receive addedToStage / removedFromStage.
#pragma once

#include <vector>

#include "DisplayObject.h"

namespace cz {

class Container : public DisplayObject {
public:
    // Children that live on (held by code) are told that their parent is gone.
    ~Container() override;
    const char* typeName() const override { return "Container"; }

    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> getChild(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    int numChildren() const { return int(children_.size()); }
    // True for this object itself and everything below it.
    bool contains(const DisplayObject* obj) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect boundsIn(const Matrix& toTarget) const override;
    bool hitTestLocal(Point p) const override;
    // Whether what the container draws itself (beneath its children) covers a point of its own space.
    bool hitTestOwnArt(Point p) const { return ownHitTest(p); }
    void dispose() override;

protected:
    // What a container draws beneath its children (a Sprite's graphics).
    virtual Rect ownBoundsIn(const Matrix&) const { return {}; }
    virtual bool ownHitTest(Point) const { return false; }

private:
    friend class Stage;
    void attach(DisplayObjectPtr child, int index);
    DisplayObjectPtr detachAt(int index);

    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

// Whether the point (own space) hits the shapes of a mask object.
bool hitsMask(const DisplayObject& mask, Point stagePoint);

}  // namespace cz
