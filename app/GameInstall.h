// The game's classes and routers, installed in a runtime by every host.
#pragma once

namespace cz {

class Runtime;

void installGame(Runtime& rt);

}  // namespace cz
