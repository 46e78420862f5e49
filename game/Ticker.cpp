/*
 * Turns a driver object's enter-frame events into broadcasts of the elapsed time. Nothing ticks
 * until init has run, which also sets the stamp the first dt is measured from.
 */
#include "Ticker.h"

#include "engine/host/Runtime.h"

namespace cz {

Ticker& Ticker::getInstance() { return Runtime::current()->service<Ticker>(); }

std::uint64_t Ticker::nowMs() { return std::uint64_t(Runtime::current()->clock().now()); }

void Ticker::init(DisplayObject& driver, unsigned fps) {
    lastStamp_ = nowMs();
    fps_ = fps;
    frames_.disconnect();
    frames_ = driver.listen(driver, Event::ENTER_FRAME, [this] { tick(); });
}

Connection Ticker::listen(DisplayObject& owner, std::function<void(double dt, double factor)> fn) {
    return listenRecord(owner,
                        [fn = std::move(fn)](PropertyBag& tick) { fn(tick.number("dt"), tick.number("factor")); });
}

void Ticker::tick() {
    std::uint64_t now = nowMs();
    std::uint64_t dt = now - lastStamp_;
    // Moved on even while paused, so the first tick after a pause does not report the whole pause
    // as dt.
    lastStamp_ = now;
    if (isPaused_) return;
    PropertyBag record;
    record.set("dt", double(dt));
    // At 60 fps a tick of 25 ms gives 0.025 * 60 = 1.5.
    record.set("factor", double(dt) / 1000.0 * fps_);
    broadcast(&record);
}

}  // namespace cz
