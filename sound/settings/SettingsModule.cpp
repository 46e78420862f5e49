/*
 * Ties each symbol name to its class, so that the library builds the typed panel the button asks
 * for.
 */
#include "SettingsModule.h"

#include "SettingsButton.h"
#include "SettingsPanel.h"
#include "engine/host/Runtime.h"

namespace cz {

void installSettings(Runtime& rt) {
    rt.library().registerClass<SettingsPanel>(SettingsPanel::SYMBOL);
    rt.library().registerClass<SettingsButton>(SettingsButton::SYMBOL);
}

}  // namespace cz
