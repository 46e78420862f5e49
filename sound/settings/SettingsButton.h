// The settings button `btset` on the game clip (symbol "m2459_97"), a squash
// button: hidden from the start (no screen shows it); a click opens the game clip's settings panel
// `setbox`, which the game clip declares.
#pragma once

#include "game/SquashButton.h"

namespace cz {

class SettingsButton : public SquashButton {
public:
    static constexpr const char* SYMBOL = "m2459_97";

private:
    void ready() override;
};

}  // namespace cz
