// The sound every button of the game answers a press with: "click" on the
// "games" channel. The squash buttons play it themselves; buttons that are not
// of the game's classes (the panels of the resource bundle, the promotion
// items) are wired with soundOnPress. A handler never plays it again.
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/events/Connection.h"

namespace cz {

inline constexpr const char* BUTTON_SOUND = "click";
inline constexpr const char* BUTTON_CHANNEL = "games";

void playButtonSound();

// Plays the button sound on every press of `button`, for as long as `owner` lives.
Connection soundOnPress(DisplayObject& owner, DisplayObject& button);

}  // namespace cz
