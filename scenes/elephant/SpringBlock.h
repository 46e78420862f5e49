// A spring block `KUAI` of the elephant's row. Its frames 1 to 5 are its five
// kinds; it carries the spring `he`, the effect `mv` and the effect `mv2`,
// and its unit position in the property `XX`.
//
// What a block does for the elephant depends on its kind: landing shows and
// plays `mv` on kinds 1, 4 and 5, plays the spring on kind 3 and shows and
// plays `mv2` on kind 2; taking off from kind 2 plays its `mv`.
#pragma once

#include "game/Screen.h"

namespace cz {

class SpringBlock : public Screen {
public:
    static constexpr const char* SYMBOL = "KUAI";

    void setKind(int kind) { gotoAndStop(kind); }
    int kind() const { return currentFrame(); }
    int XX() const { return int(props().number("XX")); }
    void setXX(int unit) { props().set("XX", unit); }

    void land();
    void takeOff();

    Part<MovieClip> he{this, "he"};
    Part<MovieClip> mv{this, "mv"};
    Part<MovieClip> mv2{this, "mv2"};
};

}  // namespace cz
