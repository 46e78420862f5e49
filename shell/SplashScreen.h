// The splash `loading` on the game clip's first frame: 480 frames of the
// maker's logo. A press skips to frame 407 until frame 408; frame 480 takes the
// game clip to the title.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class BrindleLoading2_2 : public MovieClip {
public:
    static constexpr int kSkipTo = 407, kSkipEnds = 408, kLast = 480;

    BrindleLoading2_2();

private:
    Connection skip_;
};

}  // namespace cz
