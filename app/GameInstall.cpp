#include "GameInstall.h"

#include "scenes/ScenesModule.h"
#include "services/ServicesModule.h"
#include "shell/GameModule.h"

namespace cz {

void installGame(Runtime& rt) {
    installShell(rt);
    installScenes(rt);
    installServices(rt);
}

}  // namespace cz
