// Window events as the game sees them: SDL events handed to the input, then one
// frame of the runtime to deliver them (on SDL's offscreen video driver).
#include "engine/host/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/host/Runtime.h"

namespace cz {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        window = std::make_unique<SdlWindow>();
        ASSERT_TRUE(window->open("test", 200, 100, false, error)) << error;
        RuntimeSetup setup;
        setup.stageWidth = 200;
        setup.stageHeight = 100;
        rt = std::make_unique<Runtime>(std::move(setup));
        input = std::make_unique<SdlInput>(*window, *rt);
        for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE, PointerEvent::DOWN, PointerEvent::UP})
            listening.push_back(rt->stage().addEventListener(type, [this, type](Event&) { heard.push_back(type); }));
    }
    void TearDown() override {
        input.reset();
        rt.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void send(const SDL_Event& e) { EXPECT_TRUE(input->handle(e)); }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<SdlInput> input;
    std::vector<Connection> listening;
    std::vector<std::string> heard;
};

TEST_F(SdlInputTest, OneFingerIsThePointerAndTouchIsNotSeenTwice) {
    // SDL queues its mouse copy of a touch ahead of the touch itself.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 25, SDL_TOUCH_MOUSEID));
    send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    send(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger
    rt->step();
    EXPECT_EQ(heard, (std::vector<std::string>{PointerEvent::DOWN}));
    EXPECT_EQ(rt->stage().pointerPosition(), (Point{100, 25}));

    send(finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    send(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    rt->step();
    EXPECT_EQ(rt->stage().pointerPosition(), (Point{50, 50}));

    send(finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    send(mouseButton(SDL_MOUSEBUTTONUP, 50, 50, SDL_TOUCH_MOUSEID));
    send(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    SDL_Event copy{};
    copy.type = SDL_MOUSEMOTION;
    copy.motion.which = SDL_TOUCH_MOUSEID;
    copy.motion.x = copy.motion.y = 1;
    send(copy);
    rt->step();
    EXPECT_EQ(rt->stage().pointerPosition(), (Point{50, 50}));
    EXPECT_EQ(heard, (std::vector<std::string>{PointerEvent::DOWN, PointerEvent::UP}));
    EXPECT_FALSE(rt->stage().pointerIsDown());

    // With the finger lifted, the mouse is the pointer again.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 20, 30));
    rt->step();
    EXPECT_EQ(rt->stage().pointerPosition(), (Point{20, 30}));
    EXPECT_TRUE(rt->stage().pointerIsDown());
}

TEST_F(SdlInputTest, OnlyMinimisingOrHidingTheWindowSendsTheGameToTheBackground) {
    // Clicking another window while the game plays: the game stays in the foreground.
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    rt->step();
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    rt->step();
    EXPECT_TRUE(heard.empty());

    send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    send(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    send(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    send(windowEvent(SDL_WINDOWEVENT_RESTORED));  // restored but still hidden
    rt->step();
    EXPECT_EQ(heard, (std::vector<std::string>{Event::DEACTIVATE}));
    send(windowEvent(SDL_WINDOWEVENT_SHOWN));
    send(windowEvent(SDL_WINDOWEVENT_SHOWN));
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    rt->step();
    EXPECT_EQ(heard, (std::vector<std::string>{Event::DEACTIVATE, Event::ACTIVATE}));
}

TEST_F(SdlInputTest, ClosingTheWindowEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input->handle(quit));
}

}  // namespace
}  // namespace cz
