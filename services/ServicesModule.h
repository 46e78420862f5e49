// The online services and the parent area joined to a run: their classes
// registered with the library and their hooks into the shell.
#pragma once

namespace cz {

class Runtime;

void installServices(Runtime& rt);

}  // namespace cz
