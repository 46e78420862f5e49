/*
 * Installs six modules into a runtime in a fixed order, then checks the parts their classes
 * declare against its library, which must therefore be loaded before installGame runs.
 */
#include "GameInstall.h"

#include "engine/host/Runtime.h"
#include "game/PartCheck.h"
#include "scenes/ScenesModule.h"
#include "services/ServicesModule.h"
#include "shell/ShellModule.h"
#include "sound/SoundModule.h"
#include "sound/settings/SettingsModule.h"
#include "workshop/WorkshopModule.h"

namespace cz {

void registerGame(Runtime& rt) {
    installSoundChannels(rt);
    installShell(rt);
    installSettings(rt);
    installWorkshop(rt);
    installScenes(rt);
    installServices(rt);
}

void installGame(Runtime& rt) {
    registerGame(rt);
    requireDeclaredParts(rt.library());
}

}  // namespace cz
