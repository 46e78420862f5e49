// The workshop's painting hint `ts` (symbol "m4935_197"): hidden and deaf to
// presses on every entry of its first frame, until the workshop shows it and
// plays it. Having played through, it wraps to frame 1 and so stops and
// hides itself again.
#pragma once

#include "game/Screen.h"

namespace cz {

class PaintHint : public Screen {
public:
    static constexpr const char* SYMBOL = "m4935_197";
    PaintHint();
};

}  // namespace cz
