// Which part each transfer clip of the play scenes takes from the painted
// animal, and how: the clip's symbol, the part key, move or snapshot, the
// scale of a move, and where a moved painting goes among the clip's children.
#pragma once

#include <string>
#include <vector>

namespace cz {

struct TransferRow {
    enum class Method { Move, Snapshot };
    enum class Placed { Top, Index1 };  // on top of the clip's art, or above its bottom layer

    const char* symbol;
    const char* key;
    Method method;
    double scale;
    Placed placed;
};

// Every transfer clip, by animal.
const std::vector<TransferRow>& transferTable();

}  // namespace cz
