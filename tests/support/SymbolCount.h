// How many objects of each library symbol a display object and everything
// below it hold: whether a character wears each of its transfer clips once.
#pragma once

#include <map>
#include <string>

#include "engine/display/Container.h"

namespace cz::test {

inline void countSymbols(const DisplayObject& o, std::map<std::string, int>& out) {
    ++out[o.symbolName()];
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (auto& k : c->children()) countSymbols(*k, out);
}

inline std::map<std::string, int> symbolsBelow(const DisplayObject& o) {
    std::map<std::string, int> out;
    countSymbols(o, out);
    return out;
}

}  // namespace cz::test
