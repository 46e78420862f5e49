#include "SdlWindow.h"

#include "PixelRect.h"

namespace cz {

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::open(const char* title, int width, int height, bool fullscreen, std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    // No vsync: the host paces frames to the game's rate itself.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

PixelSize SdlWindow::drawableSize() const {
    PixelSize s;
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

PixelSize SdlWindow::windowSize() const {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

bool SdlWindow::ensureTexture(int width, int height) {
    if (texture_ && width == textureWidth_ && height == textureHeight_) return false;
    if (texture_) SDL_DestroyTexture(texture_);
    // The stage's pixels are premultiplied ARGB in native byte order; the stage is
    // opaque, so they are copied as they are, without blending.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth_ = texture_ ? width : 0;
    textureHeight_ = texture_ ? height : 0;
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

void SdlWindow::show(const BitmapData& frame, const FrameDamage& damage) {
    int w = frame.width(), h = frame.height();
    if (w <= 0 || h <= 0) return;
    bool fresh = ensureTexture(w, h);
    if (!texture_) return;
    const int pitch = w * 4;
    bool uploaded = false;
    if (fresh || invalid_ || damage.full) {
        SDL_UpdateTexture(texture_, nullptr, frame.data(), pitch);
        uploaded = true;
    } else {
        for (const Rect& r : damage.rects) {
            auto p = pixelBounds(r, w, h);
            if (!p) continue;
            SDL_Rect area{p->x, p->y, p->width, p->height};
            SDL_UpdateTexture(texture_, &area, frame.data() + std::size_t(p->y) * w + p->x, pitch);
            uploaded = true;
        }
    }
    if (!uploaded) return;
    invalid_ = false;
    // The back buffer is undefined after a present, so every present copies the whole texture.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace cz
