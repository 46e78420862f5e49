// The bird's scene and its classes, registered with the library.
#pragma once

namespace cz {

class Runtime;

void installBirdScene(Runtime& rt);

}  // namespace cz
