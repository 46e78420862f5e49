// Installs the shell in a runtime: the classes of the start-up, the screens and
// the shared clips, the carousel and popup, and the sound module with its
// channel router. Call once, after the library is loaded and before the root
// is created.
#pragma once

namespace cz {

class Runtime;
void installShell(Runtime& rt);

}  // namespace cz
