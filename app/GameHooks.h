// What the hosts need from the game: its classes installed in a runtime, and
// screenshots through the renderer.
#pragma once

#include "engine/host/HeadlessHost.h"

namespace cz {

GameHooks gameHooks();

}  // namespace cz
