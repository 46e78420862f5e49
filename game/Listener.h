// Callbacks by string key with ten priority levels (1 is called first, 10
// last; 5 by default). A broadcast hands every callback of the key one record,
// the caller's or a fresh one, with "message" set to the key.
//
// A callback is either a method of its owner's class, the pair (method,
// owner) being its identity (registering the same pair again changes
// nothing), or a function that a display object registers for itself. An
// owner held by shared_ptr is held weakly: one that is gone (or was never
// given) is not called. A display object's registrations live in its scope:
// once it is disposed it is never called again, wherever else it is held.
//
// While a broadcast runs, the rule is the event dispatcher's: a callback
// removed is not called later in it, one added waits for the next broadcast
// (whatever its priority), so a callback that removes and adds itself is
// called once per broadcast.
//
// Call from the frame loop's thread only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/display/DisplayObject.h"
#include "engine/events/CallbackList.h"

namespace cz {

class Listener {
public:
    static constexpr int kDefaultPriority = 5;
    static constexpr int kLevels = 10;
    template <class T>
    using Method = void (T::*)(PropertyBag&);

    template <class T>
    Connection addListener(const std::string& key, Method<T> method,
                           const std::shared_ptr<std::type_identity_t<T>>& owner, int priority = kDefaultPriority) {
        if (!owner) return {};
        auto identity = std::make_shared<Bound<T>>(method);
        if (find(key, *identity, owner.get())) return {};
        std::weak_ptr<T> weak = owner;
        auto state = std::make_shared<ConnectionState>();
        std::weak_ptr<ConnectionState> self = state;
        Entry entry{identity, owner.get(), [weak, method, self](PropertyBag& record) {
                        auto o = weak.lock();
                        if (!o) {
                            // Its owner is gone for good: let the list sweep it.
                            if (auto s = self.lock()) s->active = false;
                            return;
                        }
                        if (!disposed(*o)) ((*o).*method)(record);
                    }};
        Connection c = add(key, priority, std::move(entry), std::move(state));
        if constexpr (std::is_base_of_v<DisplayObject, T>) owner->scope().add(Connection(c.state()));
        return c;
    }
    // A callback of `owner`'s own, without identity: it ends with the owner's
    // scope, or through the returned handle.
    Connection listen(const std::string& key, DisplayObject& owner, std::function<void(PropertyBag&)> fn,
                      int priority = kDefaultPriority);

    // True while the pair is registered and not removed.
    template <class T>
    bool findListener(const std::string& key, Method<T> method, const std::type_identity_t<T>* owner) const {
        return find(key, Bound<T>(method), owner) != nullptr;
    }
    template <class T>
    void removeListener(const std::string& key, Method<T> method, const std::type_identity_t<T>* owner) {
        remove(key, Bound<T>(method), owner);
    }
    // `data` (may be null) is the record every callback receives; its "message" is set to the key.
    void broadcast(const std::string& key, PropertyBag* data = nullptr);
    // Registrations of the key that are not removed (their owners may be gone).
    size_t liveCount(const std::string& key) const;

private:
    struct Identity {
        virtual ~Identity() = default;
        virtual bool same(const Identity& other) const = 0;
    };
    template <class T>
    struct Bound : Identity {
        explicit Bound(Method<T> m) : method(m) {}
        bool same(const Identity& other) const override {
            auto* o = dynamic_cast<const Bound*>(&other);
            return o && o->method == method;
        }
        Method<T> method;
    };
    struct Entry {
        std::shared_ptr<const Identity> identity;  // null for a callback of the owner's own
        const void* ownerId;
        std::function<void(PropertyBag&)> call;
    };
    using Table = std::array<CallbackList<Entry>, kLevels>;

    template <class T>
    static bool disposed(const T& owner) {
        if constexpr (std::is_base_of_v<DisplayObject, T>)
            return owner.isDisposed();
        else
            return false;
    }
    Connection add(const std::string& key, int priority, Entry entry,
                   std::shared_ptr<ConnectionState> state = std::make_shared<ConnectionState>());
    const Entry* find(const std::string& key, const Identity& identity, const void* ownerId) const;
    void remove(const std::string& key, const Identity& identity, const void* ownerId);

    std::map<std::string, std::shared_ptr<Table>> tables_;
};

}  // namespace cz
