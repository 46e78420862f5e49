// The run's one clip of a library symbol's class, for the overlays the whole
// game shares: made from the library on first use and named, then the same
// clip until the run ends. Empty while the library cannot make it; the next
// call tries again.
#pragma once

#include <memory>

#include "engine/host/Runtime.h"

namespace cz {

template <class T>
std::shared_ptr<T> runClip(const char* symbol, const char* name) {
    struct Held {
        std::shared_ptr<T> clip;
    };
    Runtime& rt = *Runtime::current();
    auto& held = rt.service<Held>();
    if (!held.clip) {
        held.clip = rt.library().createAs<T>(symbol);
        if (held.clip) held.clip->setName(name);
    }
    return held.clip;
}

}  // namespace cz
