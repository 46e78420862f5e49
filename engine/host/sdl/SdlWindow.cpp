#include "SdlWindow.h"

#include <vector>

#include "PixelRect.h"

namespace cz {

SdlWindow::~SdlWindow() {
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::open(const char* title, int width, int height, bool fullscreen, std::string& error) {
    // By default SDL backs a window surface with a texture of its own and
    // presents all of it at every update; X11's own framebuffer puts just the
    // rectangles named into the window. A choice made in the environment stands.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "x11" && !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    if (!SDL_GetWindowSurface(window_)) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

PixelSize SdlWindow::drawableSize() const {
    PixelSize s;
    SDL_GetWindowSizeInPixels(window_, &s.width, &s.height);
    return s;
}

PixelSize SdlWindow::windowSize() const {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

void SdlWindow::show(const BitmapData& frame, const FrameDamage& damage) {
    int w = frame.width(), h = frame.height();
    if (w <= 0 || h <= 0) return;
    // SDL makes the surface again after the window changed size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    bool whole = invalid_ || damage.full || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
                 surface->w != w || surface->h != h;
    if (!whole && damage.rects.empty()) return;
    // The stage's pixels are premultiplied ARGB in native byte order; the stage
    // is opaque, so they are copied as they are, without blending.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.data()), w, h, 32, w * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (whole) {
        if (surface->w == w && surface->h == h)
            SDL_BlitSurface(source, nullptr, surface, nullptr);
        else  // stretched over the window until the stage catches up with its size
            SDL_BlitScaled(source, nullptr, surface, nullptr);
        SDL_UpdateWindowSurface(window_);
    } else {
        std::vector<SDL_Rect> areas;
        for (const Rect& r : damage.rects) {
            auto p = pixelBounds(r, w, h);
            if (!p) continue;
            SDL_Rect area{p->x, p->y, p->width, p->height}, to = area;
            SDL_BlitSurface(source, &area, surface, &to);
            areas.push_back(area);
        }
        if (!areas.empty()) SDL_UpdateWindowSurfaceRects(window_, areas.data(), int(areas.size()));
    }
    SDL_FreeSurface(source);
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    invalid_ = false;
}

}  // namespace cz
