// The window's frame copy on SDL's offscreen video driver, whose window
// surface keeps what was presented: only the damaged areas reach it, and the
// stage's pixels arrive unchanged.
#include "engine/host/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cz {
namespace {

constexpr Argb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        window = std::make_unique<SdlWindow>();
        ASSERT_TRUE(window->open("test", 64, 48, false, error)) << error;
    }
    void TearDown() override {
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // What the window shows at a pixel, as 0xAARRGGBB.
    Argb shown(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window->handle());
        if (!s || s->format->BytesPerPixel != 4) return 0;
        Uint32 raw = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(raw, s->format, &r, &g, &b);
        return 0xFF000000u | Argb(r) << 16 | Argb(g) << 8 | b;
    }

    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, UploadsOnlyTheDamagedAreas) {
    ASSERT_EQ(window->drawableSize().width, 64);
    BitmapData frame(64, 48, false, kRed);
    window->show(frame, {});  // the first frame goes up whole, whatever the damage says
    EXPECT_EQ(shown(0, 0), kRed);
    EXPECT_EQ(shown(63, 47), kRed);

    frame.fillRect({10, 10, 20, 10}, kBlue);
    frame.fillRect({40, 30, 10, 10}, kGreen);
    window->show(frame, {{{10.5, 10.5, 19, 9}}});  // names the blue block only, with fractional edges
    EXPECT_EQ(shown(10, 10), kBlue);
    EXPECT_EQ(shown(29, 19), kBlue);
    EXPECT_EQ(shown(30, 20), kRed);
    EXPECT_EQ(shown(45, 35), kRed);  // changed, but not named: not uploaded

    window->show(frame, {});  // nothing changed
    EXPECT_EQ(shown(45, 35), kRed);
    window->show(frame, {{}, true});
    EXPECT_EQ(shown(45, 35), kGreen);
}

TEST_F(SdlWindowTest, ANewFrameSizeOrAnInvalidatedWindowUploadsEverything) {
    BitmapData frame(64, 48, false, kRed);
    window->show(frame, {});
    frame.fillRect({0, 0, 64, 48}, kBlue);
    window->invalidate();
    window->show(frame, {});
    EXPECT_EQ(shown(5, 5), kBlue);

    BitmapData smaller(32, 24, false, kGreen);  // stretched over the window until the stage catches up
    window->show(smaller, {});
    EXPECT_EQ(shown(5, 5), kGreen);
    EXPECT_EQ(shown(60, 44), kGreen);
}

TEST_F(SdlWindowTest, PremultipliedPixelsAreCopiedWithoutBlending) {
    BitmapData frame(64, 48, true, 0x80FF0000);  // half-transparent red, stored as 0x80800000
    window->show(frame, {});
    Argb p = shown(5, 5);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x80, 1);
    EXPECT_EQ(p & 0xFFFF, 0u);
}

}  // namespace
}  // namespace cz
