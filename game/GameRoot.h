// The root clip `Main` and its game clip `game`, found from any display object
// of the game: the root is the top-most ancestor below the stage. Screens use
// them for the root's properties (`doid`, `animal`, `language`) and to jump
// the game clip to the next screen.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

MovieClip* rootClip(const DisplayObject& obj);
MovieClip* gameClip(const DisplayObject& obj);

}  // namespace cz
