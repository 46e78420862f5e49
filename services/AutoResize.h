// Keeps one display object anchored to the edges of the real screen, from its
// designed place in the 1080 x 1920 space and the screen metrics recorded by
// ScreenSolution.
//
// Per axis: TYPE_AUTO keeps the point at the same fraction of the screen's
// width or height; TYPE_RELATIVE keeps its distance from a reference line of
// the design (1080: the right edge; 0: the left or top edge), grown by the
// uniform scale and measured from where that line falls on the real screen.
// With `autoScale` the target's scale follows the uniform scale too.
//
// Lifetime: the anchor starts when its target is on the stage (at once, or when
// it arrives), follows every change of the screen metrics, and ends for good
// when the target leaves the stage: it lets go of the target and never starts
// again. It must be held by a shared_ptr (the metrics callbacks hold it weakly).
#pragma once

#include <memory>

#include "engine/display/DisplayObject.h"

namespace cz {

class AutoResize : public std::enable_shared_from_this<AutoResize> {
public:
    static constexpr unsigned TYPE_AUTO = 1;
    static constexpr unsigned TYPE_RELATIVE = 2;

    static std::shared_ptr<AutoResize> create(const std::shared_ptr<DisplayObject>& target);
    ~AutoResize();
    AutoResize(const AutoResize&) = delete;
    AutoResize& operator=(const AutoResize&) = delete;

    void setXPolicy(unsigned type, double reference = 0) {
        xType = type;
        rX = reference;
    }
    void setYPolicy(unsigned type, double reference = 0) {
        yType = type;
        rY = reference;
    }
    void setSPoint(double x, double y);
    void setAutoScale(bool on) { autoScale = on; }
    void update();
    void destroy();

    bool ended() const { return ended_; }
    const std::shared_ptr<DisplayObject>& getTarget() const { return target; }

    bool autoScale = true;
    std::shared_ptr<DisplayObject> target;
    double sX = 0, rX = 0;
    unsigned xType = TYPE_AUTO;
    double sY = 0, rY = 0;
    unsigned yType = TYPE_AUTO;
    Point baseScale{1, 1};

private:
    struct Key {
        explicit Key() = default;
    };

public:
    AutoResize(Key, const std::shared_ptr<DisplayObject>& target);  // through create()

private:
    void start();
    void onResize(PropertyBag&) { update(); }

    bool started_ = false, ended_ = false;
    Connection arrive_, leave_;
};

}  // namespace cz
