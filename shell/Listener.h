// Callbacks by string key with ten priority levels (1 is called first, 10
// last; 5 by default). A callback is a method of its owner's class, and the
// pair (method, owner) is its identity: registering the same pair again
// changes nothing. A broadcast hands every callback of the key one record, the
// caller's or a fresh one, with "message" set to the key.
//
// Owners are held weakly: an owner that is gone (or was never given) is not
// called. Callbacks may add and remove callbacks of the key they are called
// for: removal only marks an entry, and marked entries are swept once no
// broadcast of the key is running. An entry appended during a broadcast to the
// priority being walked or a later one is called in that same broadcast.
//
// Call from the frame loop's thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/display/PropertyBag.h"

namespace cz {

class Listener {
public:
    static constexpr int kDefaultPriority = 5;
    static constexpr int kLevels = 10;
    template <class T>
    using Method = void (T::*)(PropertyBag&);

    template <class T>
    void addListener(const std::string& key, Method<T> method, const std::shared_ptr<std::type_identity_t<T>>& owner,
                     int priority = kDefaultPriority) {
        add(key, std::make_shared<Bound<T>>(method), owner, owner.get(), priority);
    }
    // True while the pair is registered and not removed.
    template <class T>
    bool findListener(const std::string& key, Method<T> method, const std::type_identity_t<T>* owner) const {
        return find(key, Bound<T>(method), owner) != nullptr;
    }
    template <class T>
    void removeListener(const std::string& key, Method<T> method, const std::type_identity_t<T>* owner) {
        if (Entry* e = find(key, Bound<T>(method), owner)) e->del = true;
    }
    // `data` (may be null) is the record every callback receives; its "message" is set to the key.
    void broadcast(const std::string& key, PropertyBag* data = nullptr);

private:
    struct Callback {
        virtual ~Callback() = default;
        virtual void call(const void* owner, PropertyBag& record) const = 0;
        virtual bool same(const Callback& other) const = 0;
    };
    template <class T>
    struct Bound : Callback {
        explicit Bound(Method<T> m) : method(m) {}
        void call(const void* owner, PropertyBag& record) const override {
            (static_cast<T*>(const_cast<void*>(owner))->*method)(record);
        }
        bool same(const Callback& other) const override {
            auto* o = dynamic_cast<const Bound*>(&other);
            return o && o->method == method;
        }
        Method<T> method;
    };
    struct Entry {
        std::shared_ptr<const Callback> callback;
        std::weak_ptr<const void> owner;
        const void* ownerId;
        bool del = false;
    };
    struct Table {
        std::array<std::vector<Entry>, kLevels> lists;
        int running = 0;  // broadcasts of this key in progress
    };

    void add(const std::string& key, std::shared_ptr<const Callback> cb, std::weak_ptr<const void> owner,
             const void* ownerId, int priority);
    Entry* find(const std::string& key, const Callback& cb, const void* ownerId);
    const Entry* find(const std::string& key, const Callback& cb, const void* ownerId) const;

    std::map<std::string, Table> tables_;
};

}  // namespace cz
