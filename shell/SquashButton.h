// A round button that squashes to 0.9 while pressed and springs back on the
// release. Only its inner art `face` is scaled, so the button's own hit area
// and any timeline animation of the button stay as they are. Screens listen
// for its clicks themselves.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class SquashButton : public MovieClip {
public:
    SquashButton();

private:
    void press();
    void release();
    Connection squash_, up_;
};

}  // namespace cz
