// Everything a display object (usually a screen) has started: listeners on any
// dispatcher, timers, delayed calls and tweens. Ending the scope ends all of
// them; a registration added to an ended scope is ended at once.
#pragma once

#include <vector>

#include "Connection.h"

namespace cz {

class Scope {
public:
    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { end(); }

    void add(Connection c) {
        if (ended_) {
            c.disconnect();
            return;
        }
        // Long-lived screens start many short timers: drop finished ones now and then.
        if (items_.size() >= sweepAt_) {
            std::erase_if(items_, [](const Connection& k) { return !k.connected(); });
            sweepAt_ = std::max<size_t>(32, items_.size() * 2);
        }
        items_.push_back(std::move(c));
    }
    void end() {
        ended_ = true;
        for (auto& c : items_) c.disconnect();
        items_.clear();
    }
    bool ended() const { return ended_; }
    size_t liveCount() const {
        size_t n = 0;
        for (auto& c : items_) n += c.connected();
        return n;
    }

private:
    std::vector<Connection> items_;
    size_t sweepAt_ = 32;
    bool ended_ = false;
};

}  // namespace cz
