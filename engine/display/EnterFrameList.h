// The one list of "enterFrame" listeners of a running game: a listener of that
// event on any display object goes here, and every frame calls them all in the
// order of registration, across objects, whether or not their object is on the
// stage, until that object is disposed (its scope ends the listener).
//
// The frame loop that owns the list makes it current while it runs; with none
// current, enter-frame listeners are not registered.
#pragma once

#include "engine/events/EventDispatcher.h"

namespace cz {

class EnterFrameList : public EventDispatcher {
public:
    static EnterFrameList* current();
    // Makes `list` current (may be null) and returns the one that was.
    static EnterFrameList* makeCurrent(EnterFrameList* list);
};

}  // namespace cz
