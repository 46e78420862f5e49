// The game's window: an SDL window whose surface holds the stage picture. A
// frame copies the areas that changed into the surface and presents just those
// rectangles; a frame with no change (and no expose) presents nothing.
//
// The surface is the one buffer the window system shows from (on X11 an image
// put into the window), so what it holds is what the window shows: rectangles
// presented one frame are never missing from the next, as they would be when
// drawn into one of several buffers that a renderer swaps. A window system
// without such a surface gets one from SDL over a texture, presented whole.
// Sizes: the window's in screen points, the surface's in pixels (they differ
// on high-DPI screens); the stage is the surface's size.
#pragma once

#include <SDL.h>

#include <string>

#include "FrameDamage.h"
#include "engine/display/BitmapData.h"

namespace cz {

struct PixelSize {
    int width = 0, height = 0;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with `error` set (SDL's message) when no window can be made.
    bool open(const char* title, int width, int height, bool fullscreen, std::string& error);

    SDL_Window* handle() const { return window_; }
    PixelSize drawableSize() const;
    PixelSize windowSize() const;
    // The window was uncovered or changed: present the next frame in full.
    void invalidate() { invalid_ = true; }

    // Shows `frame`, copying and presenting what `damage` names (everything
    // when the surface is new, the window was invalidated or the frame is not
    // the surface's size, which it is then stretched to).
    void show(const BitmapData& frame, const FrameDamage& damage);

private:
    SDL_Window* window_ = nullptr;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    bool invalid_ = true;
};

}  // namespace cz
