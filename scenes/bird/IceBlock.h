// The freeze after an ice cream (symbol "元件71_325"), the bird's pose
// "freeze": the ice grows round the bird, and at WAIT_FRAME the clip stops and
// waits for presses on itself. Each press steps it one frame on, a crack more,
// with "hit"; the press that reaches BREAK_FRAME breaks the ice ("sui") and
// lets the clip play on to its end.
#pragma once

#include "game/Screen.h"

namespace cz {

class IceBlock : public Screen {
public:
    static constexpr const char* SYMBOL = "元件71_325";
    static constexpr int WAIT_FRAME = 56;
    static constexpr int BREAK_FRAME = 66;  // ten presses after WAIT_FRAME

    IceBlock();

private:
    void hold();
    void press();

    Connection presses;
};

}  // namespace cz
