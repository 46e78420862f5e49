// The workshop's classes, registered with a runtime's library: the scene
// and one class for each transfer clip of the play scenes.
#pragma once

namespace cz {

class Runtime;
void installWorkshop(Runtime& rt);

}  // namespace cz
