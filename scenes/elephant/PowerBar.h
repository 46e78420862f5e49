// The elephant's power bar `m8296_583`: its fill `bar` (h = 248 tall) rises
// as it fills, from y 248 (empty) to 0 (full).
#pragma once

#include "game/Screen.h"

namespace cz {

class PowerBar : public Screen {
public:
    static constexpr const char* SYMBOL = "m8296_583";

    double h = 248;

    // The bar filled to `f` (capped at 1): the game's `goto`.
    void goTo(double f);

private:
    void ready() override;

    Part<DisplayObject> bar{this, "bar"};
};

}  // namespace cz
