// Every module of the game joined to a runtime whose library is loaded: the
// sound channels, the shell, the settings, the online services (and each
// module added later), then the check that the library provides every part
// the registered classes declare (a PartError listing each fault).
#pragma once

namespace cz {

class Runtime;
void installGame(Runtime& rt);

}  // namespace cz
