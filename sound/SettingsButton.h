// The settings button `btset` on the game clip: hidden from the start (no
// screen shows it); a click opens the game clip's settings panel `setbox`.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class m2459_97 : public MovieClip {
public:
    m2459_97();

private:
    void init();
};

}  // namespace cz
