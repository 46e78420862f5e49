// Installs the sound module in a runtime: the settings classes and the channel
// router that the library's sound actions go through.
#pragma once

namespace cz {

class Runtime;
void installSound(Runtime& rt);

}  // namespace cz
