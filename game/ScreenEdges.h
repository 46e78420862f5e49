// The stage may cut off or widen the sides of the design, so screens move
// their edge buttons to the visible edges: a back button's centre half its
// width + 10 right of the left stage edge, a next button's the same left of
// the right stage edge, both in the button's parent's coordinates. Buttons
// have their origin at their centre.
#pragma once

#include "engine/display/DisplayObject.h"

namespace cz {

// The x of the stage's left and right edges in the space of `space`, at its y = 0.
double visibleLeft(const DisplayObject& space);
double visibleRight(const DisplayObject& space);

void placeAtLeftEdge(DisplayObject& button);
void placeAtRightEdge(DisplayObject& button);

}  // namespace cz
