// Reaching and fitting the named parts of the parent area's panel views (the
// gate, the parent center, the showcase), which come from the resource bundle:
// a part is found by a dotted path of instance names below the view (findPart).
// A part the view lacks is absent, never an error: the bundle is data from
// outside, unlike the library, whose parts are declared and checked.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "PartPath.h"
#include "engine/display/MovieClip.h"

namespace cz::panel {

// Sets the text of a text-field part; nothing when there is none.
void setText(const std::shared_ptr<DisplayObject>& root, const std::string& path, const std::string& text);

// Shows a language frame (1 English, 2 simplified, 3 traditional Chinese, as
// GameData's `lang`) of a clip with one frame per language, and stops there.
void showLanguage(const std::shared_ptr<DisplayObject>& clip);

// Calls `fn` on every click of a panel's button while `view` lives; the button
// sounds like every button when pressed (ButtonSound.h). Nothing without a button.
void onClick(DisplayObject& view, const std::shared_ptr<DisplayObject>& button, std::function<void()> fn);

// Fits a full-screen panel to the screen ScreenSolution reports: its `bg`
// stretched over the screen, its `content` scaled to the screen's width, its
// `bar` (where it has one: what the corner button stands on) across the top at
// the screen's width and scale, and the corner button `button` at the screen's
// scale, (x, y) design units in from the top left. Nothing while the screen
// has no size yet.
void fitToScreen(const std::shared_ptr<DisplayObject>& view, const std::string& button, double x, double y);

}  // namespace cz::panel
