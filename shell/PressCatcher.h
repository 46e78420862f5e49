// A workshop clip that takes presses as a whole (symbol "m6177_174"): presses
// on its children land on the clip itself.
#pragma once

#include "game/Screen.h"

namespace cz {

class PressCatcher : public Screen {
public:
    static constexpr const char* SYMBOL = "m6177_174";

private:
    void ready() override { setMouseChildren(false); }
};

}  // namespace cz
