// What the game does with a library once it has loaded: builds its symbols.
// The fuzz targets build every one and step it through its first frames, so
// that data which loads but cannot be built is found as well.
#pragma once

#include "engine/display/MovieClip.h"
#include "engine/host/Runtime.h"
#include "engine/timeline/SymbolLibrary.h"

namespace cz::fuzz {

// The runtime that built clips reach through Runtime::current(), one per run of the target.
inline Runtime& runtime() {
    static Runtime rt;
    return rt;
}

inline void buildAll(SymbolLibrary& library) {
    runtime();
    for (auto& [name, def] : library.symbols()) {
        auto clip = library.create(name);
        if (!clip) continue;
        for (int frame = 2; frame <= std::min(def->frames, 4); ++frame) clip->gotoAndStop(frame);
        clip->dispose();
    }
}

}  // namespace cz::fuzz
