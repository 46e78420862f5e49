// A picture with one frame per GameData `lang`: frame 1 English, frame 2
// simplified Chinese, frame 3 traditional Chinese. It picks its frame when it
// first shows.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class m4583_741 : public MovieClip {
public:
    m4583_741();
};

}  // namespace cz
