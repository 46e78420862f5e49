// The sound channels joined to a runtime: the library's sound actions go
// through the channels' rules.
#pragma once

namespace cz {

class Runtime;
void installSoundChannels(Runtime& rt);

}  // namespace cz
