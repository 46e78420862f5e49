// Installs the monkey's scene in a runtime: the scene and its rocks.
#pragma once

namespace cz {

class Runtime;
void installMonkeyScene(Runtime& rt);

}  // namespace cz
