// The frog's scene and its classes, registered with the library.
#pragma once

namespace cz {

class Runtime;

void installFrogScene(Runtime& rt);

}  // namespace cz
