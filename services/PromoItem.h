// A promotion item template of the bar (symbols "TPL_CP1" and "TPL_CP2"): a
// paper frame whose holder `c` takes an app's picture, filling the holder's
// square (`fit` units from its origin, a prop of the art).
#pragma once

#include <memory>

#include "game/Screen.h"

namespace cz {

class BitmapData;

class PromoItem : public Screen {
public:
    static constexpr const char* SYMBOLS[] = {"TPL_CP1", "TPL_CP2"};

    void showPicture(const std::shared_ptr<BitmapData>& picture);

private:
    Part<Container> c{this, "c"};
};

}  // namespace cz
