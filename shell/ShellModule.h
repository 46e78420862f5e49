// The shell's classes, registered with a runtime's library under their
// symbols: the root, the game clip, the splash and the title, the carousel,
// the popup and the completion effect, the workshop's shared clips and the
// stand-ins of the workshop and the scenes.
#pragma once

namespace cz {

class Runtime;
void installShell(Runtime& rt);

}  // namespace cz
