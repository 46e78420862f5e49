// The workshop's painting hint `ts`: hidden and deaf to presses from its first
// frame, until the workshop shows it and plays it. Having played through, it
// wraps to frame 1 and so stops and hides itself again.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class m4935_197 : public MovieClip {
public:
    m4935_197();
};

}  // namespace cz
