// A picture with one frame per root `language` (symbol "元件32_102"): frame 1
// Chinese, frame 2 every other language. It picks its frame as it is built.
#pragma once

#include "game/Screen.h"

namespace cz {

class RootLanguagePicture : public Screen {
public:
    static constexpr const char* SYMBOL = "元件32_102";

private:
    void ready() override;
};

}  // namespace cz
