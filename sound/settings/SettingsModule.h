// The settings panel and its button, registered with a runtime's library.
#pragma once

namespace cz {

class Runtime;
void installSettings(Runtime& rt);

}  // namespace cz
