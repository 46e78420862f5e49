// Listeners by event type, one CallbackList per type: called in the order they
// were added; one removed during a dispatch is not called later in that
// dispatch, one added during a dispatch waits for the next.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "CallbackList.h"
#include "Connection.h"
#include "Event.h"

namespace cz {

class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    [[nodiscard("keep the Connection, or add it to a Scope, to be able to stop listening")]] virtual Connection
    addEventListener(const std::string& type, Listener fn);
    bool hasEventListener(const std::string& type) const;
    void removeAllEventListeners();

    // Calls this dispatcher's listeners only (no bubbling); sets target when unset.
    void dispatchEvent(Event& e);
    // Convenience for plain events.
    void dispatchEvent(const std::string& type) {
        Event e(type);
        dispatchEvent(e);
    }

    // Runs this dispatcher's listeners for an event travelling through it (its
    // target already set), as bubbling does.
    void deliver(Event& e);

protected:
    static void setTarget(Event& e, EventDispatcher* t) { e.target_ = t; }

private:
    using List = CallbackList<Listener>;
    std::unordered_map<std::string, std::shared_ptr<List>> lists_;
};

}  // namespace cz
