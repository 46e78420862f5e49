#include "RootLanguagePicture.h"

#include "GameRoot.h"

namespace cz {

RootLanguagePicture::RootLanguagePicture() {
    addFrameScript(1, [this] {
        auto* root = rootClip(*this);
        gotoAndStop(root ? int(root->props().number("language", 2)) : 2);
    });
}

}  // namespace cz
