// The platform's bitmap copy of vector art: draws a display object and
// everything below it into a picture's pixels, over what the picture holds.
// The object is drawn as the root of its own tree: its own place, transform
// and mask do not apply; `m` maps its own space to the picture's pixels. A
// picture of it kept at no less than `enough` of that resolution may serve (a
// copy shown at half its size needs no more than half). The host provides it
// with its canvas backend, so the copy looks as the screen does.
#pragma once

#include "BitmapData.h"
#include "DisplayObject.h"

namespace cz {

class BitmapDrawer {
public:
    virtual ~BitmapDrawer() = default;
    virtual void draw(BitmapData& target, const DisplayObject& source, const Matrix& m, double enough = 1) = 0;
};

}  // namespace cz
