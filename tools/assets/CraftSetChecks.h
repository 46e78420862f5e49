// The structure that the workshop relies on in a craft set ("Maker" N), read
// from the symbols' data as the timeline would build it: a symbol's children on
// a frame are the items of each layer's keyframe there, bottom layer first.
//
//   cutbox   cut parts c1..cN; each has bg, donebox (pieces d1..dL, each with an
//            integer `index`), posbox (markers d1..dL), donebox2 (L markers),
//            bands q1..qL and guides x1..xL (child 0 the drawn line, then at
//            least two pots; the guide's origin off the line through any two
//            consecutive pots)
//   macbox   boxa (pieces with two-character names, each released by some cut
//            piece's `index`) and boxb (clips; parts named by part keys; a slot
//            has a frame 2, the glued part; a part of more than one child
//            there is painted and needs `maskMc`; one slot a piece of its group)
#pragma once

#include <string>
#include <vector>

#include "engine/timeline/SymbolLibrary.h"

namespace cz {

// Findings for the craft set `maker`, whose cup must hold the paintable parts
// `partKeys`. Each names the maker's file and symbol, the instance path and
// what is wrong; one violation is one finding.
std::vector<std::string> checkCraftSet(const SymbolLibrary& library, const SymbolDef& maker,
                                       const std::vector<std::string>& partKeys);

}  // namespace cz
