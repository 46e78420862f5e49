/*
 * Hides itself when ready and opens the panel, which it requires under the game clip, on a click.
 */
#include "SettingsButton.h"

#include "SettingsPanel.h"
#include "game/PartPath.h"

namespace cz {

void SettingsButton::ready() {
    SquashButton::ready();
    setVisible(false);
    onClick(*this, [this] { requirePart<SettingsPanel>(game(), "setbox").show(); });
}

}  // namespace cz
