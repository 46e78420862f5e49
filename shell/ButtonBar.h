// The workshop's button bar `bts` (symbol "m6570_194"): its back button
// `btback` and next button `btnext` move to the visible stage edges as the
// bar is built. The workshop listens to them itself.
#pragma once

#include "game/Screen.h"
#include "game/SquashButton.h"

namespace cz {

class ButtonBar : public Screen {
public:
    static constexpr const char* SYMBOL = "m6570_194";

    Part<SquashButton> btback{this, "btback"};
    Part<SquashButton> btnext{this, "btnext"};

private:
    void ready() override;
};

}  // namespace cz
