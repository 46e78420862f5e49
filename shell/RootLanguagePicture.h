// A picture with one frame per root `language` (symbol "元件32_102"): frame 1
// Chinese, frame 2 every other language. It picks its frame when it first shows.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class RootLanguagePicture : public MovieClip {
public:
    static constexpr const char* SYMBOL = "元件32_102";
    RootLanguagePicture();
};

}  // namespace cz
