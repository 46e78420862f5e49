/*
 * Picks the frame from the root's language, using 2 without a root or value.
 */
#include "RootLanguagePicture.h"

#include "game/GameRoot.h"

namespace cz {

void RootLanguagePicture::ready() {
    auto* root = rootClip(*this);
    gotoAndStop(root ? int(root->props().number("language", 2)) : 2);
}

}  // namespace cz
