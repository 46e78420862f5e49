#include "GameInstall.h"

#include "services/ServicesModule.h"
#include "shell/GameModule.h"

namespace cz {

void installGame(Runtime& rt) {
    installShell(rt);
    installServices(rt);
}

}  // namespace cz
