// The workshop's button bar `bts`: its back button `btback` and next button
// `btnext` move to the visible stage edges on the bar's first frame. The
// workshop listens to them itself.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class m6570_194 : public MovieClip {
public:
    m6570_194();
};

}  // namespace cz
