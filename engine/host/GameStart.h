// What both hosts do once their runtime exists: load the library, install the
// game, and put the root symbol on the stage with its first frame entered.
#pragma once

#include <ostream>

#include "HeadlessHost.h"
#include "engine/display/MovieClip.h"

namespace cz {

class Runtime;

// The root clip, or nullptr after writing why to `err`.
MovieClipPtr startGame(Runtime& rt, const HostOptions& options, const GameHooks& hooks, std::ostream& err);

}  // namespace cz
