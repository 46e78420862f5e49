// Installs the elephant's scene in a runtime: the scene, its spring blocks
// and its power bar.
#pragma once

namespace cz {

class Runtime;
void installElephantScene(Runtime& rt);

}  // namespace cz
