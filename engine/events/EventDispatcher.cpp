#include "EventDispatcher.h"

namespace cz {

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

Connection EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    auto& list = lists_[type];
    if (!list) list = std::make_shared<List>();
    return list->add(std::move(fn));
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = lists_.find(type);
    return it != lists_.end() && it->second->any();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, list] : lists_) list->disconnectAll();
    // Lists being walked are swept by their dispatch; the rest go now.
    std::erase_if(lists_, [](auto& kv) { return !kv.second->walking(); });
}

void EventDispatcher::dispatchEvent(Event& e) {
    if (!e.target_) e.target_ = this;
    deliver(e);
}

void EventDispatcher::deliver(Event& e) {
    auto it = lists_.find(e.type());
    if (it == lists_.end()) return;
    // Hold the list: a listener may remove every listener, or destroy this map's entry.
    std::shared_ptr<List> list = it->second;
    e.currentTarget_ = this;
    list->walk(
        list->size(), [&e](Listener& fn) { fn(e); }, [&e] { return e.stoppedNow_; });
}

}  // namespace cz
