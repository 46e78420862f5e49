/*
 * Adds a picture to the holder, scaled evenly by its longer side: with fit 128, a 512 x 256
 * picture becomes 128 x 64.
 */
#include "PromoItem.h"

#include <algorithm>

#include "engine/display/Bitmap.h"

namespace cz {

void PromoItem::showPicture(const std::shared_ptr<BitmapData>& picture) {
    auto shown = std::make_shared<Bitmap>(picture);
    double fit = c->props().number("fit");
    int side = std::max(picture->width(), picture->height());
    if (fit > 0 && side > 0) shown->setScale(fit / side);
    c->addChild(shown);
}

}  // namespace cz
