// The symbols of a library as a graph: a symbol points at the symbols that its
// items place. Before a library takes new symbols in, the graph is checked with
// them: no symbol may place itself (directly or through others), nest deeper
// than limits::kMaxSymbolDepth, or build more objects or path segments than
// the budgets allow. The walk keeps its own stack, so a long chain of symbols
// costs memory, not the call stack.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SymbolDef.h"

namespace cz {

// A symbol by name, new or already in the library; nullptr for none.
using SymbolLookup = std::function<const SymbolDef*(const std::string&)>;

// Sets the cost of every symbol of `added` and returns the faults, each as
// "FILE: symbol 'NAME': what". A symbol over a bound is named only where the
// fault starts, not in every symbol that places it. Symbols that `find` gives
// but `added` lacks are taken as checked, their costs known.
std::vector<std::string> checkSymbolGraph(const std::vector<SymbolDef*>& added, const SymbolLookup& find);

}  // namespace cz
