#include "SlideCtrller.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Container.h"
#include "engine/host/Runtime.h"
#include "game/PanelParts.h"
#include "game/Ticker.h"

namespace cz {

namespace {
constexpr double kEdgeFollow = 0.5;  // share of the finger's movement at or beyond an end
constexpr double kSpringSeconds = 0.3;
constexpr double kDecay = 0.7;     // per tick, whatever its length
constexpr double kStopSpeed = 10;  // pixels per second
}  // namespace

std::shared_ptr<SlideCtrller> SlideCtrller::create(const std::shared_ptr<DisplayObject>& view,
                                                   const std::string& direction, double initVal, double minVal,
                                                   double maxVal) {
    auto made = std::make_shared<SlideCtrller>(Key{}, view, direction == "x", initVal, minVal, maxVal);
    made->listen();
    return made;
}

SlideCtrller::SlideCtrller(Key, std::shared_ptr<DisplayObject> view, bool horizontal, double initVal, double minVal,
                           double maxVal)
    : view_(view), horizontal_(horizontal), minVal_(minVal), maxVal_(maxVal), initVal_(initVal) {}

void SlideCtrller::listen() {
    auto view = view_.lock();
    if (!view) return;
    std::weak_ptr<SlideCtrller> self = weak_from_this();
    view->listen(*view, PointerEvent::DOWN, [self](Event& e) {
        auto* p = e.as<PointerEvent>();
        if (auto s = self.lock(); s && p) s->onPress(p->stageX, p->stageY);
    });
    // A release over the panel's fixed parts (the bar the back button stands
    // on) ends a drag as one over the content does: both reach the content's container.
    EventDispatcher& releases = view->parent() ? static_cast<EventDispatcher&>(*view->parent()) : *view;
    view->listen(releases, PointerEvent::UP, [self] {
        if (auto s = self.lock()) s->onRelease();
    });
}

long long SlideCtrller::nowMs() { return (long long)std::floor(Runtime::current()->clock().now()); }

double SlideCtrller::value() const {
    auto view = view_.lock();
    if (!view) return 0;
    return horizontal_ ? view->x() : view->y();
}

void SlideCtrller::setValue(double v) {
    auto view = view_.lock();
    if (!view) return;
    if (horizontal_)
        view->setX(v);
    else
        view->setY(v);
}

// The stage point in the coordinates of the view's container, where the view's value lives.
Point SlideCtrller::pointer(double stageX, double stageY) const {
    auto view = view_.lock();
    if (!view || !view->parent()) return {stageX, stageY};
    return view->parent()->globalToLocal({stageX, stageY});
}

void SlideCtrller::reset() {
    stopMotion();
    dragSteps_.disconnect();
    setValue(initVal_);
}

bool SlideCtrller::tapped() const { return !pressStopped_ && travelled_ <= TAP_SLOP; }

void SlideCtrller::onTap(DisplayObject& owner, const std::shared_ptr<DisplayObject>& button, std::function<void()> fn) {
    std::weak_ptr<SlideCtrller> self = weak_from_this();
    panel::onClick(owner, button, [self, fn = std::move(fn)] {
        if (auto s = self.lock(); s && s->tapped()) fn();
    });
}

void SlideCtrller::stopGlide() {
    if (!gliding_) return;
    gliding_ = false;
    Ticker::getInstance().removeListener(&SlideCtrller::glide, this);
}

void SlideCtrller::stopMotion() {
    stopGlide();
    // A spring-back still running would pull the content away from the finger.
    springBack_.disconnect();
}

void SlideCtrller::onPress(double stageX, double stageY) {
    auto view = view_.lock();
    if (!view) return;
    // A glide too slow to move the content (the release of a tap) stops nothing.
    pressStopped_ = springBack_.connected() || (gliding_ && std::abs(scrollSpeed_ * 1000) >= kStopSpeed);
    pressValue_ = value();
    travelled_ = 0;
    stopMotion();
    lastPt_ = pointer(stageX, stageY);
    scrollSpeed_ = 0;
    lastStamp_ = nowMs();
    dragSteps_.disconnect();
    std::weak_ptr<SlideCtrller> self = weak_from_this();
    dragSteps_ = view->listen(*view, Event::ENTER_FRAME, [self] {
        if (auto s = self.lock()) s->dragStep();
    });
}

void SlideCtrller::dragStep() {
    long long now = nowMs();
    long long dt = now - lastStamp_;
    // A press taken within this very frame: no time has passed to measure a speed
    // over, and the finger's movement is taken up by the next step.
    if (dt <= 0) return;
    lastStamp_ = now;
    Point stagePt = Runtime::current()->stage().pointerPosition();
    Point p = pointer(stagePt.x, stagePt.y);
    double d = horizontal_ ? lastPt_.x - p.x : lastPt_.y - p.y;
    scrollSpeed_ = d / double(dt);
    double v = value();
    bool atEnd = v <= minVal_ || v >= maxVal_;
    setValue(v - (atEnd ? d * kEdgeFollow : d));
    travelled_ = std::max(travelled_, std::abs(value() - pressValue_));
    lastPt_ = p;
}

void SlideCtrller::onRelease() {
    if (!dragSteps_.connected()) return;
    dragSteps_.disconnect();
    auto view = view_.lock();
    if (!view) return;
    double v = value();
    if (v < minVal_ || v > maxVal_) {
        double end = v < minVal_ ? minVal_ : maxVal_;
        TweenOptions o;
        o.ease = ease::quadOut;
        springBack_ = tweenTo(*view, view, kSpringSeconds, {{horizontal_ ? Prop::x : Prop::y, end}}, o);
        return;
    }
    gliding_ = true;
    Ticker::getInstance().addListener(&SlideCtrller::glide, shared_from_this());
}

void SlideCtrller::glide(PropertyBag& tick) {
    double dt = tick.number("dt");
    double next = value() - scrollSpeed_ * dt;
    if (next <= minVal_) {
        setValue(minVal_);
        stopGlide();
    } else if (next >= maxVal_) {
        setValue(maxVal_);
        stopGlide();
    } else {
        setValue(next);
        scrollSpeed_ *= kDecay;
        if (std::abs(scrollSpeed_ * 1000) < kStopSpeed) stopGlide();
    }
}

}  // namespace cz
