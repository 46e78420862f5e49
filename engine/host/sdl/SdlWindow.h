// The game's window: an SDL window with a renderer and one streaming texture
// that holds the stage picture. A frame uploads only the areas that changed
// and presents; a frame with no change (and no expose) presents nothing.
// Sizes: the window's in screen points, the drawable's in pixels (they differ
// on high-DPI screens); the stage is the drawable size.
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

    // Shows `frame`, uploading what `damage` names (everything when the texture
    // is new or the window was invalidated).
    void show(const BitmapData& frame, const FrameDamage& damage);

private:
    bool ensureTexture(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool invalid_ = true;
};

}  // namespace cz
