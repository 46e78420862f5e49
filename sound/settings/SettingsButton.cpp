#include "SettingsButton.h"

#include "SettingsPanel.h"
#include "game/PartPath.h"
#include "sound/SoundPlayControl.h"

namespace cz {

void SettingsButton::ready() {
    setVisible(false);
    onClick(*this, [this] {
        SoundPlayControl::playSoundMethod("games", "click");
        requirePart<SettingsPanel>(game(), "setbox").show();
    });
}

}  // namespace cz
