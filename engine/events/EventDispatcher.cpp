#include "EventDispatcher.h"

namespace cz {

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

Connection EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    auto& list = lists_[type];
    if (!list) list = std::make_shared<List>();
    auto state = std::make_shared<ConnectionState>();
    list->entries.push_back({state, std::make_shared<Listener>(std::move(fn))});
    return Connection(state);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = lists_.find(type);
    if (it == lists_.end()) return false;
    for (auto& e : it->second->entries)
        if (e.state->active) return true;
    return false;
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, list] : lists_)
        for (auto& e : list->entries) e.state->active = false;
    // Lists being walked are swept by their dispatch; the rest go now.
    std::erase_if(lists_, [](auto& kv) { return kv.second->depth == 0; });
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
    const size_t count = list->entries.size();
    ++list->depth;
    for (size_t i = 0; i < count && !e.stoppedNow_; ++i) {
        // Hold what we call: the vector may grow (and move) inside the call.
        auto state = list->entries[i].state;
        if (!state->active) {
            list->dirty = true;
            continue;
        }
        auto fn = list->entries[i].fn;
        (*fn)(e);
        if (!state->active) list->dirty = true;
    }
    --list->depth;
    if (list->depth == 0 && list->dirty) {
        std::erase_if(list->entries, [](const Entry& en) { return !en.state->active; });
        list->dirty = false;
    }
}

}  // namespace cz
