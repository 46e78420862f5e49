// Installs the dog's scene in a runtime: the scene's class and its squashing
// trick buttons.
#pragma once

namespace cz {

class Runtime;
void installDogScene(Runtime& rt);

}  // namespace cz
