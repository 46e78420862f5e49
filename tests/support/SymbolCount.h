// How many objects of each library symbol a display object and everything
// below it hold, and which: whether a character wears each of its transfer
// clips once.
#pragma once

#include <map>
#include <string>
#include <vector>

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

// The objects of `symbol` in `o` and below it.
inline void findSymbol(const DisplayObject& o, const std::string& symbol, std::vector<const Container*>& out) {
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        if (o.symbolName() == symbol) out.push_back(c);
        for (auto& k : c->children()) findSymbol(*k, symbol, out);
    }
}

inline std::vector<const Container*> objectsOf(const DisplayObject& o, const std::string& symbol) {
    std::vector<const Container*> out;
    findSymbol(o, symbol, out);
    return out;
}

}  // namespace cz::test
