// Installs the play scenes in a runtime. Call once, after the library is
// loaded and before the root is created.
#pragma once

namespace cz {

class Runtime;
void installScenes(Runtime& rt);

}  // namespace cz
