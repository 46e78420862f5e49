// A picture with one frame per GameData `lang` (symbol "m4583_741"): frame 1
// English, frame 2 simplified Chinese, frame 3 traditional Chinese. It picks
// its frame as it is built.
#pragma once

#include "game/Screen.h"

namespace cz {

class GameLanguagePicture : public Screen {
public:
    static constexpr const char* SYMBOL = "m4583_741";

private:
    void ready() override;
};

}  // namespace cz
