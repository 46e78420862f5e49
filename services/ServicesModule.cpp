/*
 * Installs the network overlay, the cross promotion and the resource manager into the given run.
 */
#include "ServicesModule.h"

#include "CrossPromo.h"
#include "ExternalResManager.h"
#include "NetworkMonitor.h"
#include "engine/host/Runtime.h"

namespace cz {

void installServices(Runtime& rt) {
    NetworkMonitor::install(rt);
    CrossPromo::install(rt);
    ExternalResManager::install(rt);
}

}  // namespace cz
