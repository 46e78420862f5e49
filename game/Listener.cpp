/*
 * Keeps one table per key, made at the first registration: ten callback lists, with priority 1 at
 * index 0. `add` puts an entry into one list, while lookup and removal search all ten, since a
 * pair's identity does not include its priority. A broadcast walks the lists in index order.
 */
#include "Listener.h"

#include <algorithm>

namespace cz {

namespace {
// A priority outside 1..10 is taken as the nearest end.
size_t levelOf(int priority) { return size_t(std::clamp(priority, 1, Listener::kLevels) - 1); }
}  // namespace

// The caller may pass the state in, so that a callback can hold it and mark itself inactive when
// its owner is gone.
Connection Listener::add(const std::string& key, int priority, Entry entry, std::shared_ptr<ConnectionState> state) {
    auto& table = tables_[key];
    if (!table) table = std::make_shared<Table>();
    return (*table)[levelOf(priority)].add(std::move(entry), std::move(state));
}

Connection Listener::listen(const std::string& key, DisplayObject& owner, std::function<void(PropertyBag&)> fn,
                            int priority) {
    if (owner.isDisposed()) return {};
    DisplayObject* self = &owner;
    Connection c = add(key, priority, {nullptr, self, [self, fn = std::move(fn)](PropertyBag& record) {
                                           // Alive here: its scope would have ended this callback otherwise.
                                           auto keep = self->shared_from_this();
                                           fn(record);
                                       }});
    // The scope and the caller get separate handles on one state, so either can end the callback.
    owner.scope().add(Connection(c.state()));
    return c;
}

const Listener::Entry* Listener::find(const std::string& key, const Identity& identity, const void* ownerId) const {
    auto t = tables_.find(key);
    if (t == tables_.end()) return nullptr;
    // Entries made by `listen` have no identity and are passed over, so only their handle or scope
    // ends them.
    for (auto& list : *t->second)
        if (auto* e = list.find(
                [&](const Entry& e) { return e.ownerId == ownerId && e.identity && e.identity->same(identity); }))
            return e;
    return nullptr;
}

void Listener::remove(const std::string& key, const Identity& identity, const void* ownerId) {
    auto t = tables_.find(key);
    if (t == tables_.end()) return;
    for (auto& list : *t->second)
        list.remove([&](const Entry& e) { return e.ownerId == ownerId && e.identity && e.identity->same(identity); });
}

void Listener::broadcast(const std::string& key, PropertyBag* data) {
    auto t = tables_.find(key);
    if (t == tables_.end()) return;
    std::shared_ptr<Table> table = t->second;  // a callback may clear this registry's map
    PropertyBag fresh;
    PropertyBag& record = data ? *data : fresh;
    // What is there now is called; what callbacks add waits for the next broadcast.
    std::array<size_t, kLevels> counts;
    // All ten sizes are taken before the first call: a priority 2 callback that adds one at
    // priority 8 would otherwise have it called in this same round.
    for (size_t i = 0; i < kLevels; ++i) counts[i] = (*table)[i].size();
    for (size_t i = 0; i < kLevels; ++i)
        (*table)[i].walk(
            counts[i],
            [&](Entry& e) {
                // Set again before each call, since callbacks share the record and an earlier one
                // may have overwritten it.
                record.set("message", key);
                e.call(record);
            },
            [] { return false; });
}

size_t Listener::liveCount(const std::string& key) const {
    auto t = tables_.find(key);
    if (t == tables_.end()) return 0;
    size_t n = 0;
    for (auto& list : *t->second) n += list.liveCount();
    return n;
}

}  // namespace cz
