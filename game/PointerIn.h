// Where a pointer event happened, in the space of a display object: the one
// conversion that drags, strokes and swipes share.
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/events/Event.h"

namespace cz {

// `e` must be a PointerEvent.
Point pointerIn(const DisplayObject& space, const Event& e);

}  // namespace cz
