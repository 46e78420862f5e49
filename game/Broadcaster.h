// The callbacks of one key of a private Listener, as the ticker ("Ticker") and
// the screen metrics ("RESIZE") offer them: methods on shared owners with
// (method, owner) as identity, and a display object's own callbacks, which
// end with it.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "Listener.h"

namespace cz {

class Broadcaster {
public:
    explicit Broadcaster(const char* key) : key_(key) {}

    template <class T>
    Connection addListener(Listener::Method<T> method, const std::shared_ptr<std::type_identity_t<T>>& owner) {
        return listener_.addListener(key_, method, owner);
    }
    template <class T>
    void removeListener(Listener::Method<T> method, const std::type_identity_t<T>* owner) {
        listener_.removeListener(key_, method, owner);
    }
    size_t listenerCount() const { return listener_.liveCount(key_); }

protected:
    Connection listenRecord(DisplayObject& owner, std::function<void(PropertyBag&)> fn) {
        return listener_.listen(key_, owner, std::move(fn));
    }
    void broadcast(PropertyBag* data = nullptr) { listener_.broadcast(key_, data); }

private:
    const char* key_;
    Listener listener_;
};

}  // namespace cz
