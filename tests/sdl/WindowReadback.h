// The pixels an X server shows in an SDL window, read back from the server
// (kept apart: Xlib's macros clash with everything else).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cz::test {

class WindowReadback {
public:
    // False with `error` set when the window is not an X11 window.
    bool attach(SDL_Window* window, std::string& error);
    // The window's top-left width x height pixels as 0xRRGGBB, once the server
    // has done everything asked of it so far; empty when it cannot say.
    std::vector<std::uint32_t> pixels(int width, int height) const;

private:
    void* display_ = nullptr;
    unsigned long window_ = 0;
};

}  // namespace cz::test
