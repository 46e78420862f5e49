// The safe area of the art: the width of the design that every screen shows.
// The game fits the 1080 x 1920 design to the screen's height, so a tall phone
// (9 : 19.5) shows only the middle of it; what matters (characters, buttons,
// the sun, the workshop's pieces) stands within x 110..970 there, and only
// backgrounds run to the design's edges.
//
// Read from the symbols' data, in the design space of the game clip whose
// frames place the screens: every placed button (an instance of a symbol whose
// class is a SquashButton) and every named part below a checked screen, in
// each pose its keyframes give it, must lie within the area once any of it
// shows on the design's width. A button is measured whole; another part by its
// own art, without its named parts and buttons, which answer for themselves.
// A part quite beside the design (a card waiting off the screen) shows nowhere
// and is no finding. What a mask clips is measured through the mask, and the
// mask is not drawn. Unnamed art is background, and so is the own art of a
// part named `bg` (a backdrop); the named parts on it
// still answer for themselves. Marks on a placed part (its props) say what
// else the data cannot tell:
// - `"background": true`: scenery, with everything on it but its buttons;
// - `"restPose": true`: a character whose other frames play its moves (a
//   trick, a flight), measured in its first frame, at rest;
// - `"spanLeft": L, "spanRight": R`: a world that code scrolls sideways; L..R
//   of its own x is what scrolling brings into the safe area on every screen,
//   so its parts keep to that span, wherever it lies, and its own art is its
//   scenery.
// A part that leaves its area with the part around it is folded into that
// part's finding.
#pragma once

#include <string>
#include <vector>

#include "engine/timeline/SymbolLibrary.h"

namespace cz {

struct SafeAreaRule {
    std::string gameClip;              // the symbol whose frames place the screens
    std::vector<std::string> screens;  // the symbols of the screens that are checked
    double left = 110, right = 970;    // the safe area, in design units
};

// One finding per part outside the area, naming the screen's file and symbol,
// the part's path in the screen and the widest it reaches.
std::vector<std::string> checkSafeArea(const SymbolLibrary& library, const SafeAreaRule& rule);

}  // namespace cz
