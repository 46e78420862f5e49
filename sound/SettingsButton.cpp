/*
 * Hides itself on frame 1 and looks the panel up among its parent's children at each click, so
 * without a panel only the click sound is requested.
 */
#include "SettingsButton.h"

#include "SettingsPanel.h"
#include "SoundPlayControl.h"

namespace cz {

m2459_97::m2459_97() {
    addFrameScript(1, [this] { init(); });
}

void m2459_97::init() {
    setVisible(false);
    listen(*this, PointerEvent::CLICK, [this](Event&) {
        SoundPlayControl::playSoundMethod("games", "click");
        if (auto* game = parent())
            if (auto panel = game->getChild<m8932_91>("setbox")) panel->show();
    });
}

}  // namespace cz
