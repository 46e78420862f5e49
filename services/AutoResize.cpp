/*
 * Repositions a display object whenever the screen metrics change. The constructor stores the
 * target's position and scale, and start() subscribes to the metrics and to the target's removal,
 * then runs the first update(). Every update() computes from the stored values, not from the
 * target's current ones, so repeated changes don't add up.
 */
#include "AutoResize.h"

#include "engine/display/Container.h"
#include "game/ScreenSolution.h"

namespace cz {

std::shared_ptr<AutoResize> AutoResize::create(const std::shared_ptr<DisplayObject>& target) {
    auto anchor = std::make_shared<AutoResize>(Key{}, target);
    if (!target) {
        anchor->ended_ = true;
        return anchor;
    }
    if (target->stage()) {
        anchor->start();
    } else {
        // The anchor owns its target, so a strong capture in the target's listener would keep both
        // alive in a cycle.
        std::weak_ptr<AutoResize> weak = anchor;
        anchor->arrive_ = target->addEventListener(Event::ADDED_TO_STAGE, [weak](Event&) {
            if (auto a = weak.lock()) a->start();
        });
    }
    return anchor;
}

AutoResize::AutoResize(Key, const std::shared_ptr<DisplayObject>& t) : target(t) {
    if (!t) return;
    sX = t->x();
    sY = t->y();
    baseScale = {t->scaleX(), t->scaleY()};
}

// The metrics callback needs no removal here: its entry holds this anchor weakly.
AutoResize::~AutoResize() {
    arrive_.disconnect();
    leave_.disconnect();
}

void AutoResize::start() {
    if (started_ || ended_ || !target) return;
    started_ = true;
    arrive_.disconnect();
    ScreenSolution::getInstance().addListener(&AutoResize::onResize, shared_from_this());
    std::weak_ptr<AutoResize> weak = weak_from_this();
    leave_ = target->addEventListener(Event::REMOVED_FROM_STAGE, [weak](Event&) {
        if (auto a = weak.lock()) a->destroy();
    });
    update();
}

void AutoResize::setSPoint(double x, double y) {
    sX = x;
    sY = y;
    update();
}

void AutoResize::update() {
    if (!target) return;
    Container* container = target->parent();
    if (!container) return;
    const ScreenSolution& screen = ScreenSolution::getInstance();
    if (autoScale) {
        target->setScaleX(baseScale.x * screen.scale);
        target->setScaleY(baseScale.y * screen.scale);
    }
    Point g = container->localToGlobal({sX, sY});
    // With scaleX 1.5, scale 1.2 and g.x 1000, TYPE_AUTO gives 1500; TYPE_RELATIVE with rX 1080
    // gives 1620 - 80 * 1.2 = 1524.
    double x = xType == TYPE_RELATIVE ? rX * screen.scaleX - (rX - g.x) * screen.scale : g.x * screen.scaleX;
    double y = yType == TYPE_RELATIVE ? rY * screen.scaleY - (rY - g.y) * screen.scale : g.y * screen.scaleY;
    Point local = container->globalToLocal({x, y});
    target->setPosition(local.x, local.y);
}

void AutoResize::destroy() {
    if (ended_) return;
    ended_ = true;
    arrive_.disconnect();
    leave_.disconnect();
    // An anchor still waiting for its target to arrive has not registered for the metrics yet.
    if (started_) ScreenSolution::getInstance().removeListener(&AutoResize::onResize, this);
    target.reset();
}

}  // namespace cz
