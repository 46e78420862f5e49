// One-shot and repeating timers in milliseconds, ticked by the frame loop: every
// timer that is due fires in due order (ties in the order they were set). An
// interval that fell behind catches up one period at a time within the tick,
// but never more than a bounded number of times, so a stall cannot freeze the game.
// Cancelling (through the Connection) takes effect at once, also from inside
// the timer's own callback. A timer set from a callback waits for the next
// tick, even with no delay.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events/Connection.h"

namespace cz {

class Timers {
public:
    [[nodiscard]] Connection setTimeout(double ms, std::function<void()> fn);
    [[nodiscard]] Connection setInterval(double ms, std::function<void()> fn);
    void tick(double nowMs);
    size_t pending() const;

    static constexpr int kMaxCatchUp = 100;

private:
    struct Timer {
        double due;
        std::uint64_t seq;
        double interval;  // 0 for a one-shot
        std::shared_ptr<ConnectionState> state;
        std::shared_ptr<std::function<void()>> fn;
    };
    Connection add(double ms, double interval, std::function<void()> fn);

    std::vector<Timer> timers_;
    double now_ = 0;
    std::uint64_t seq_ = 0;
};

}  // namespace cz
