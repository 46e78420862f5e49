// Turns SDL's window events into the runtime's input: the left mouse button and
// one finger are the pointer (the first finger down; others are ignored until it
// lifts), in stage pixels; SDL's mouse events synthesised from touch are dropped
// so a tap is not seen twice. Minimising and hiding the window (not a loss of
// focus) become deactivate, their return activate; size changes a stage resize.
#pragma once

#include <SDL.h>

#include "SdlWindow.h"
#include "WindowActivity.h"
#include "engine/display/Geometry.h"

namespace cz {

class Runtime;

class SdlInput {
public:
    SdlInput(SdlWindow& window, Runtime& runtime);

    // False when the user asked to quit.
    bool handle(const SDL_Event& e);

private:
    Point fromWindow(double x, double y) const;  // screen points to stage pixels
    void windowEvent(const SDL_WindowEvent& e);
    void activity(std::optional<bool> change);

    SdlWindow& window_;
    Runtime& runtime_;
    WindowActivity activity_;
    PixelSize stage_;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace cz
