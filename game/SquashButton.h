// A round button that squashes to 0.9 while pressed and springs back on the
// release. Only its inner art `face` is scaled, so the button's own hit area
// and any timeline animation of the button stay as they are. Screens listen
// for its clicks themselves.
#pragma once

#include "Screen.h"

namespace cz {

class SquashButton : public Screen {
public:
    static constexpr double PRESSED = 0.9;

    SquashButton() { setMouseChildren(false); }

private:
    void ready() override;
    void press();
    void release();

    Part<DisplayObject> face{this, "face"};
    Connection squash_, up_;
};

}  // namespace cz
