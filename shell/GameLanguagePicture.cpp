#include "GameLanguagePicture.h"

#include "GameData.h"

namespace cz {

m4583_741::m4583_741() {
    addFrameScript(1, [this] { gotoAndStop(GameData::lang()); });
}

}  // namespace cz
