// Drags a panel's content along one axis with the finger. Between its two ends
// the content follows the finger; at or beyond an end it follows at half the
// finger's movement. A release over the panel springs it back to the nearest
// end when it is beyond one, and otherwise lets it glide on the frame ticker
// with a speed that decays by 0.7 a tick.
//
// A press on the content is a tap or a scroll, one rule for every panel that
// scrolls: it is a scroll once the content has moved more than TAP_SLOP away
// from where it stood at the press, or when the press stopped the content moving (a glide or a spring
// back). Links in the content open through onTap, on the click of a tap only.
//
// The scroller listens for presses on the view (presses on its children count
// too) and for releases over the view's container (the panel: its fixed parts
// count too), for as long as the view lives; it must be held by a shared_ptr, which
// the ticker's registration refers to weakly. Call from the frame loop's thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/PropertyBag.h"
#include "engine/events/Connection.h"

namespace cz {

class SlideCtrller : public std::enable_shared_from_this<SlideCtrller> {
    struct Key {};  // construction goes through create, which starts the listening

public:
    static constexpr double TAP_SLOP = 12;  // content movement that turns a tap into a scroll

    // `direction` is the moving property, "x" or "y".
    static std::shared_ptr<SlideCtrller> create(const std::shared_ptr<DisplayObject>& view,
                                                const std::string& direction, double initVal, double minVal,
                                                double maxVal);

    // Puts the content back at its initial value at once, ending any drag, glide or spring-back.
    void reset();

    // Whether the latest press on the content is a tap so far (see above).
    bool tapped() const;
    // Calls `fn` on each click of `button` (in the content) that ends a tap,
    // while `owner` lives; the button sounds like every button when pressed.
    void onTap(DisplayObject& owner, const std::shared_ptr<DisplayObject>& button, std::function<void()> fn);

    double minVal() const { return minVal_; }
    double maxVal() const { return maxVal_; }
    // Pixels per millisecond, positive while the value decreases.
    double scrollSpeed() const { return scrollSpeed_; }
    bool isDragging() const { return dragSteps_.connected(); }
    bool isGliding() const { return gliding_; }

    SlideCtrller(Key, std::shared_ptr<DisplayObject> view, bool horizontal, double initVal, double minVal,
                 double maxVal);

private:
    void listen();
    void onPress(double stageX, double stageY);
    void dragStep();
    void onRelease();
    void glide(PropertyBag& tick);
    void stopGlide();
    void stopMotion();
    double value() const;
    void setValue(double v);
    Point pointer(double stageX, double stageY) const;
    static long long nowMs();

    std::weak_ptr<DisplayObject> view_;
    bool horizontal_;
    double minVal_, maxVal_, initVal_;
    Point lastPt_;
    double scrollSpeed_ = 0;
    long long lastStamp_ = 0;
    bool gliding_ = false;
    double pressValue_ = 0;      // the content's value at the latest press
    double travelled_ = 0;       // the farthest the content moved from there
    bool pressStopped_ = false;  // that press stopped the content moving
    Connection dragSteps_, springBack_;
};

}  // namespace cz
