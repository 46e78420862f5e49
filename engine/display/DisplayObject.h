// The node of the display tree.
//
// Layout and lifetime: objects are held by std::shared_ptr; a parent holds its
// children and a child knows its parent by a plain pointer that the parent
// clears. Every object has a Scope for what it starts (listeners, timers,
// tweens, delayed calls). `dispose` ends the scopes and listeners of the object
// and of everything below it, so nothing of it runs again; the object itself
// stays valid data that may still be shown.
//
// Transforms: x, y, scaleX, scaleY and rotation (degrees, clockwise) compose as
// scale, then rotate, then move. A change made by code marks the object as
// scripted, and its timeline no longer moves it.
//
// Call from the frame loop's thread only.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "Filters.h"
#include "Geometry.h"
#include "PropertyBag.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Scope.h"

namespace cz {

class Container;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    virtual const char* typeName() const { return "DisplayObject"; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The library symbol this object was made from; empty for objects made by code.
    const std::string& symbolName() const { return symbolName_; }
    void setSymbolName(std::string n) { symbolName_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y) {
        setX(x);
        setY(y);
    }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double s) {
        setScaleX(s);
        setScaleY(s);
    }
    // Normalised into (-180, 180], as the display platform keeps it.
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    // Size of the bounds in the parent's space; setting it scales the object.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // The mask's shapes (in their own place in the tree) clip this object; the
    // mask itself is not drawn, and pointer hits outside it miss this object.
    // A mask that would hold this object alive (itself, one of its parents, or
    // a mask masked by it) is refused: the mask stays as it was.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    bool isMask() const { return maskedCount_ > 0; }

    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) {
        blendMode_ = m;
        invalidate();
    }
    const std::vector<GlowFilter>& filters() const { return filters_; }
    void setFilters(std::vector<GlowFilter> f) {
        filters_ = std::move(f);
        invalidate();
    }

    Container* parent() const { return parent_; }
    // The stage whose tree holds this object, or nullptr.
    Stage* stage() const;
    virtual Stage* asStage() { return nullptr; }
    PropertyBag& props() { return props_; }
    const PropertyBag& props() const { return props_; }

    // Geometry.
    Matrix matrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }
    void setMatrix(const Matrix& m);
    Matrix concatenatedMatrix() const;  // own space to the root of its tree (the stage)
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }
    // Bounds of the content in the space of `targetSpace` (nullptr: own space).
    Rect getBounds(const DisplayObject* targetSpace) const;
    // Bounds in the space of the tree's root (the stage's pixels when on stage).
    Rect stageBounds() const;
    // Stage-space point: against the bounding box, or (shapeFlag) the drawn shapes.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    // Bounds of what the object draws and holds, mapped through `toTarget` from
    // its own space. Invisible children and masks do not count.
    virtual Rect boundsIn(const Matrix& toTarget) const { return {}; }
    Rect localBounds() const { return boundsIn(Matrix{}); }
    // Shape-accurate test of a point in own space, over own content and visible children.
    virtual bool hitTestLocal(Point p) const { return false; }

    // Lifetime.
    Scope& scope() { return scope_; }
    bool isDisposed() const { return disposed_; }
    virtual void dispose();

    // A listener on `target` that ends with this object; the returned handle
    // ends it earlier. The handler may take the event or nothing.
    Connection listen(EventDispatcher& target, const std::string& type, Listener fn);
    template <class F>
    requires(std::invocable<F&> && !std::invocable<F&, Event&>) Connection
        listen(EventDispatcher& target, const std::string& type, F fn) {
        return listen(target, type, Listener([fn = std::move(fn)](Event&) mutable { fn(); }));
    }
    Connection addEventListener(const std::string& type, Listener fn) override;

    // Timeline bookkeeping: a timeline applies its keyframe transform through
    // this without marking the object as scripted.
    bool scripted() const { return scripted_; }
    void setScripted(bool v) { scripted_ = v; }
    void applyTimelineTransform(double x, double y, double sx, double sy, double rot, double alpha, bool visible);

    // Render bookkeeping: set on a change of this object and on its ancestors.
    void invalidate();
    bool dirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }
    // Grows whenever what this object itself draws changes (not its children).
    std::uint64_t contentVersion() const { return contentVersion_; }

    // What a renderer keeps about the object between frames; the tree only
    // reads where the object was last drawn (device pixels), to repaint that
    // area when the object leaves the stage, and marks that it left, so that
    // the renderer draws it anew wherever it comes back.
    struct RenderMemo {
        virtual ~RenderMemo() = default;
        Rect drawnBounds;
        bool removed = false;
    };
    RenderMemo* renderMemo() const { return memo_.get(); }
    void setRenderMemo(std::unique_ptr<RenderMemo> m) const { memo_ = std::move(m); }

protected:
    void contentChanged() {
        ++contentVersion_;
        invalidate();
    }

private:
    friend class Container;

    std::string name_, symbolName_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, mouseEnabled_ = true, disposed_ = false, scripted_ = false, dirty_ = true;
    int maskedCount_ = 0;
    std::uint64_t contentVersion_ = 1;
    BlendMode blendMode_ = BlendMode::Normal;
    std::vector<GlowFilter> filters_;
    std::shared_ptr<DisplayObject> mask_;
    Container* parent_ = nullptr;
    mutable std::unique_ptr<RenderMemo> memo_;
    PropertyBag props_;
    Scope scope_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace cz
