/*
 * Shows the frame whose number is GameData's language value.
 */
#include "GameLanguagePicture.h"

#include "game/GameData.h"

namespace cz {

void GameLanguagePicture::ready() { gotoAndStop(GameData::lang()); }

}  // namespace cz
