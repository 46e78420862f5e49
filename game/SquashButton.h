// A round button that squashes to 0.9 while pressed and springs back on the
// release, and answers the press with the button sound (ButtonSound.h), unless
// the screen it stands on is leaving. Only
// its inner art `face` is scaled, so the button's own hit area and any
// timeline animation of the button stay as they are. Screens listen for its
// clicks themselves; a class for a button with more to do derives from it.
#pragma once

#include "Screen.h"

namespace cz {

class SquashButton : public Screen {
public:
    static constexpr double PRESSED = 0.9;

    SquashButton() { setMouseChildren(false); }

protected:
    void ready() override;

private:
    bool onLeavingScreen() const;
    void press();
    void release();

    Part<DisplayObject> face{this, "face"};
    Connection squash_, up_;
};

}  // namespace cz
