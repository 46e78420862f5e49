// Everything a display object (usually a screen) has started: listeners on any
// dispatcher, timers, delayed calls and tweens. Ending the scope ends all of
// them for good: a registration added to an ended scope is ended at once.
// `stopActivity` ends everything but the motions (tweens) and keeps the scope
// open: a screen on its way out drops its input and its timers while its
// animations run on under the closing veil.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "Connection.h"

namespace cz {

class Scope {
public:
    enum class Kind { Activity, Motion };

    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { end(); }

    void add(Connection c, Kind kind = Kind::Activity) {
        if (ended_) {
            c.disconnect();
            return;
        }
        // Long-lived screens start many short timers: drop finished ones now and then.
        if (items_.size() >= sweepAt_) {
            std::erase_if(items_, [](const Item& k) { return !k.connection.connected(); });
            sweepAt_ = std::max<size_t>(32, items_.size() * 2);
        }
        items_.push_back({std::move(c), kind});
    }
    void end() {
        ended_ = true;
        clear();
    }
    // Ends everything there, motions too, and stays open.
    void clear() {
        for (auto& item : std::exchange(items_, {})) item.connection.disconnect();
    }
    void stopActivity() {
        for (auto& item : items_)
            if (item.kind == Kind::Activity) item.connection.disconnect();
        std::erase_if(items_, [](const Item& k) { return !k.connection.connected(); });
    }
    bool ended() const { return ended_; }
    size_t liveCount() const {
        return size_t(
            std::count_if(items_.begin(), items_.end(), [](const Item& k) { return k.connection.connected(); }));
    }

private:
    struct Item {
        Connection connection;
        Kind kind;
    };
    std::vector<Item> items_;
    size_t sweepAt_ = 32;
    bool ended_ = false;
};

}  // namespace cz
