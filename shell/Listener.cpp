#include "Listener.h"

#include <algorithm>
#include <utility>

namespace cz {

void Listener::add(const std::string& key, std::shared_ptr<const Callback> cb, std::weak_ptr<const void> owner,
                   const void* ownerId, int priority) {
    if (find(key, *cb, ownerId)) return;
    // Callers use the default; anything outside the ten levels goes to the nearest one.
    int level = std::clamp(priority, 1, kLevels) - 1;
    tables_[key].lists[level].push_back({std::move(cb), std::move(owner), ownerId});
}

const Listener::Entry* Listener::find(const std::string& key, const Callback& cb, const void* ownerId) const {
    auto t = tables_.find(key);
    if (t == tables_.end()) return nullptr;
    for (auto& list : t->second.lists)
        for (auto& e : list)
            // A removed entry waiting for its sweep, or one whose owner is gone, no longer counts:
            // adding the pair again registers it afresh.
            if (!e.del && !e.owner.expired() && e.ownerId == ownerId && e.callback->same(cb)) return &e;
    return nullptr;
}

Listener::Entry* Listener::find(const std::string& key, const Callback& cb, const void* ownerId) {
    return const_cast<Entry*>(std::as_const(*this).find(key, cb, ownerId));
}

void Listener::broadcast(const std::string& key, PropertyBag* data) {
    auto t = tables_.find(key);
    if (t == tables_.end()) return;
    Table& table = t->second;
    PropertyBag fresh;
    PropertyBag& record = data ? *data : fresh;

    ++table.running;
    for (auto& list : table.lists) {
        // The length is read at every step: entries appended meanwhile are called too.
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].del) continue;
            auto owner = list[i].owner.lock();
            if (!owner) continue;
            auto callback = list[i].callback;  // the list may grow inside the call
            record.set("message", key);
            callback->call(list[i].ownerId, record);
        }
    }
    // A broadcast started from a callback must not sweep the lists an outer one is walking.
    if (--table.running > 0) return;
    for (auto& list : table.lists) std::erase_if(list, [](const Entry& e) { return e.del || e.owner.expired(); });
}

}  // namespace cz
