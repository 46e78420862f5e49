// A registration that can be ended: an event listener, a timer, a tween or a
// delayed call. The registry keeps the shared state and skips an entry once it
// is no longer active, sweeping it out afterwards; nothing is erased while a
// list is being walked. A Connection is move-only; dropping it does not end the
// registration (a Scope, or `disconnect`, does).
#pragma once

#include <memory>

namespace cz {

struct ConnectionState {
    bool active = true;
};

class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<ConnectionState> state) : state_(std::move(state)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&&) noexcept = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void disconnect() {
        if (state_) state_->active = false;
    }
    bool connected() const { return state_ && state_->active; }
    const std::shared_ptr<ConnectionState>& state() const { return state_; }

private:
    std::shared_ptr<ConnectionState> state_;
};

}  // namespace cz
