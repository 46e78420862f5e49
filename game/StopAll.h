// Stops every timeline in a tree: for art whose clips would play on (an
// animation and its sounds under the closing veil, a craft set that code moves
// itself).
#pragma once

#include "engine/display/DisplayObject.h"

namespace cz {

// Stops `top` if it is a clip, and every clip below it.
void stopAll(DisplayObject& top);

}  // namespace cz
