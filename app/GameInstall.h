// Every module of the game joined to a runtime whose library is loaded: the
// sound channels, the shell, the settings, the play scenes, the online
// services (and each module added later, here).
#pragma once

namespace cz {

class Runtime;

// Registers the modules' classes and routers.
void registerGame(Runtime& rt);
// Registers them and checks that the library provides every part the
// registered classes declare: a PartError with a line for each fault.
void installGame(Runtime& rt);

}  // namespace cz
