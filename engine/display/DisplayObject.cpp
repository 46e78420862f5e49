#include "DisplayObject.h"

#include <cmath>

#include "Container.h"
#include "EnterFrameList.h"
#include "Stage.h"

namespace cz {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    if (mask_) --mask_->maskedCount_;
}

#define CZ_SETTER(field, v) \
    if (field == v) return; \
    field = v;              \
    scripted_ = true;       \
    invalidate();

void DisplayObject::setX(double v) { CZ_SETTER(x_, v) }
void DisplayObject::setY(double v) { CZ_SETTER(y_, v) }
void DisplayObject::setScaleX(double v) { CZ_SETTER(scaleX_, v) }
void DisplayObject::setScaleY(double v) { CZ_SETTER(scaleY_, v) }
void DisplayObject::setAlpha(double v) { CZ_SETTER(alpha_, v) }
void DisplayObject::setVisible(bool v) { CZ_SETTER(visible_, v) }
#undef CZ_SETTER

void DisplayObject::setRotation(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    if (r == rotation_) return;
    rotation_ = r;
    scripted_ = true;
    invalidate();
}

void DisplayObject::setMatrix(const Matrix& m) {
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (m.determinant() < 0) sy = -sy;
    setRotation(std::atan2(m.b, m.a) * 180.0 / M_PI);
    setScaleX(sx);
    setScaleY(sy);
    setX(m.tx);
    setY(m.ty);
}

void DisplayObject::applyTimelineTransform(double x, double y, double sx, double sy, double rot, double alpha,
                                           bool visible) {
    if (x_ == x && y_ == y && scaleX_ == sx && scaleY_ == sy && rotation_ == rot && alpha_ == alpha &&
        visible_ == visible)
        return;
    x_ = x;
    y_ = y;
    scaleX_ = sx;
    scaleY_ = sy;
    rotation_ = rot;
    alpha_ = alpha;
    visible_ = visible;
    invalidate();
}

void DisplayObject::invalidate() {
    for (DisplayObject* o = this; o && !o->dirty_; o = o->parent_) o->dirty_ = true;
    // A mask's change shows on what it masks, wherever that is in the tree.
    if (maskedCount_ > 0) {
        if (auto* s = stage()) s->invalidateAll();
    }
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o)->asStage();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (m == mask_) return;
    // The object holds its mask, and a parent its children: a mask that leads
    // back to this object would hold it for ever (and hide it), so it is refused.
    for (const DisplayObject* o = m.get(); o; o = o->mask_.get())
        if (o == this) return;
    for (const DisplayObject* p = parent_; p && m; p = p->parent_)
        if (p == m.get()) return;
    if (mask_) --mask_->maskedCount_;
    mask_ = std::move(m);
    if (mask_) ++mask_->maskedCount_;
    invalidate();
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.concat(p->matrix());
    return m;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (!targetSpace || targetSpace == this) return boundsIn(Matrix{});
    Matrix toTarget = concatenatedMatrix().concat(targetSpace->concatenatedMatrix().inverted());
    return boundsIn(toTarget);
}

double DisplayObject::width() const { return boundsIn(matrix()).width; }
double DisplayObject::height() const { return boundsIn(matrix()).height; }

void DisplayObject::setWidth(double w) {
    double own = boundsIn(Matrix::scaling(1, 1)).width;
    if (own > 0) setScaleX(w / own);
}

void DisplayObject::setHeight(double h) {
    double own = boundsIn(Matrix::scaling(1, 1)).height;
    if (own > 0) setScaleY(h / own);
}

Rect DisplayObject::stageBounds() const { return boundsIn(concatenatedMatrix()); }

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) return stageBounds().contains(stageX, stageY);
    // What the mask hides is not there to be hit.
    if (mask_ && !hitsMask(*mask_, {stageX, stageY})) return false;
    Matrix m = concatenatedMatrix();
    if (!m.invertible()) return false;
    return hitTestLocal(m.inverted().apply({stageX, stageY}));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return stageBounds().intersects(other.stageBounds());
}

void DisplayObject::dispose() {
    if (disposed_) return;
    disposed_ = true;
    scope_.end();
    removeAllEventListeners();
}

Connection DisplayObject::listen(EventDispatcher& target, const std::string& type, Listener fn) {
    Connection c = target.addEventListener(type, std::move(fn));
    Connection second(c.state());
    scope_.add(std::move(c));
    return second;
}

Connection DisplayObject::addEventListener(const std::string& type, Listener fn) {
    // enterFrame goes to every listener in the order of registration, across
    // objects, whether or not the object is on the stage; the runtime keeps
    // that one list. The object's own scope ends it with the object.
    if (type == Event::ENTER_FRAME) {
        auto* frames = EnterFrameList::current();
        if (!frames) return Connection();
        auto self = this;
        Connection c = frames->addEventListener(type, [self, fn = std::move(fn)](Event&) {
            // Alive here: its scope would have ended this listener otherwise.
            auto keep = self->weak_from_this().lock();
            Event own(Event::ENTER_FRAME);
            setTarget(own, self);
            fn(own);
        });
        scope_.add(Connection(c.state()));
        return c;
    }
    return EventDispatcher::addEventListener(type, std::move(fn));
}

}  // namespace cz
