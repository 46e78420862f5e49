// Installs the rabbit's scene in a runtime.
#pragma once

namespace cz {

class Runtime;
void installRabbitScene(Runtime& rt);

}  // namespace cz
