// A workshop clip that takes presses as a whole: presses on its children land
// on the clip itself.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class m6177_174 : public MovieClip {
public:
    m6177_174();
};

}  // namespace cz
