#include "Timers.h"

#include <algorithm>

namespace cz {

Connection Timers::add(double ms, double interval, std::function<void()> fn) {
    auto state = std::make_shared<ConnectionState>();
    timers_.push_back(
        {now_ + std::max(0.0, ms), seq_++, interval, state, std::make_shared<std::function<void()>>(std::move(fn))});
    return Connection(state);
}

Connection Timers::setTimeout(double ms, std::function<void()> fn) { return add(ms, 0, std::move(fn)); }

Connection Timers::setInterval(double ms, std::function<void()> fn) {
    // A zero period would fire without end inside one tick.
    double period = std::max(1.0, ms);
    return add(period, period, std::move(fn));
}

size_t Timers::pending() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.state->active; });
}

void Timers::tick(double nowMs) {
    now_ = nowMs;
    std::erase_if(timers_, [](const Timer& t) { return !t.state->active; });
    // Fire the earliest due timer, one at a time: callbacks may set or cancel
    // timers. Those set during this tick wait for the next, even when due now.
    const std::uint64_t setBefore = seq_;
    std::vector<std::pair<std::uint64_t, int>> fired;  // per interval, times fired this tick
    for (;;) {
        Timer* next = nullptr;
        for (auto& t : timers_)
            if (t.state->active && t.seq < setBefore && t.due <= nowMs &&
                (!next || t.due < next->due || (t.due == next->due && t.seq < next->seq)))
                next = &t;
        if (!next) break;
        auto fn = next->fn;
        auto state = next->state;
        if (next->interval > 0) {
            auto it = std::find_if(fired.begin(), fired.end(), [&](auto& p) { return p.first == next->seq; });
            if (it == fired.end()) it = fired.insert(fired.end(), {next->seq, 0});
            if (++it->second > kMaxCatchUp) {
                next->due = nowMs + next->interval;  // give up on the backlog
                continue;
            }
            next->due += next->interval;
        } else {
            state->active = false;
        }
        (*fn)();
    }
    std::erase_if(timers_, [](const Timer& t) { return !t.state->active; });
}

}  // namespace cz
