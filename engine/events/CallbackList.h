// A list of callbacks called in the order they were added: the one rule that
// every registry of the engine and the game follows while it is being walked.
// A callback removed during a walk is not called later in that walk; one added
// during a walk waits for the next. Removal only marks an entry (its
// Connection is ended); marked entries are swept once no walk of the list is
// running, never erased in the middle of one.
#pragma once

#include <memory>
#include <vector>

#include "Connection.h"

namespace cz {

template <class Callback>
class CallbackList {
public:
    // `state` may be shared with the callback, so that it can end itself.
    Connection add(Callback callback, std::shared_ptr<ConnectionState> state = std::make_shared<ConnectionState>()) {
        entries_.push_back({state, std::make_shared<Callback>(std::move(callback))});
        return Connection(std::move(state));
    }

    // The number of entries now: a walk limited to it leaves out what is added meanwhile.
    size_t size() const { return entries_.size(); }

    // Calls `call(callback)` for each live entry among the first `limit`, until
    // `stopped()` holds. The callback and its state are held across the call,
    // which may add to the list, remove from it or destroy its owner's other data.
    template <class Call, class Stopped>
    void walk(size_t limit, Call&& call, Stopped&& stopped) {
        ++depth_;
        for (size_t i = 0; i < limit && i < entries_.size() && !stopped(); ++i) {
            auto state = entries_[i].state;
            if (!state->active) {
                dirty_ = true;
                continue;
            }
            auto callback = entries_[i].callback;
            call(*callback);
            if (!state->active) dirty_ = true;
        }
        if (--depth_ == 0 && dirty_) sweep();
    }
    template <class Call>
    void walk(Call&& call) {
        walk(size(), std::forward<Call>(call), [] { return false; });
    }

    // The first live entry that `match` accepts, or nullptr.
    template <class Match>
    const Callback* find(Match&& match) const {
        for (auto& e : entries_)
            if (e.state->active && match(*e.callback)) return e.callback.get();
        return nullptr;
    }
    template <class Match>
    void remove(Match&& match) {
        for (auto& e : entries_)
            if (e.state->active && match(*e.callback)) {
                e.state->active = false;
                dirty_ = true;
            }
        if (depth_ == 0 && dirty_) sweep();
    }

    bool any() const {
        for (auto& e : entries_)
            if (e.state->active) return true;
        return false;
    }
    size_t liveCount() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.state->active;
        return n;
    }
    void disconnectAll() {
        for (auto& e : entries_) e.state->active = false;
        dirty_ = true;
        if (depth_ == 0) sweep();
    }
    bool walking() const { return depth_ > 0; }

private:
    struct Entry {
        std::shared_ptr<ConnectionState> state;
        std::shared_ptr<Callback> callback;
    };
    void sweep() {
        std::erase_if(entries_, [](const Entry& e) { return !e.state->active; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace cz
