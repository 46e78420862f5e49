#include "WindowReadback.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace cz::test {

bool WindowReadback::attach(SDL_Window* window, std::string& error) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        error = SDL_GetError();
        return false;
    }
    if (info.subsystem != SDL_SYSWM_X11) {
        error = "not an X11 window";
        return false;
    }
    display_ = info.info.x11.display;
    window_ = info.info.x11.window;
    return true;
}

std::vector<std::uint32_t> WindowReadback::pixels(int width, int height) const {
    auto* display = static_cast<Display*>(display_);
    XSync(display, False);
    XImage* image = XGetImage(display, window_, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<std::uint32_t> out(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out[std::size_t(y) * width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
    return out;
}

}  // namespace cz::test
