/*
 * Opens the window, builds the runtime around it and drives the game one frame at a time. The
 * order of setup matters: SDL's video comes first, then the window, whose drawable size becomes
 * the stage size, then the runtime, and input last, since it refers to both window and runtime.
 * Each pass of the loop drains the events, steps the runtime, shows the picture if there is a
 * renderer, then sleeps until the time the pacer gives.
 */
#include "SdlHost.h"

#include "engine/host/GameStart.h"
#include "engine/net/HttpClient.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "SdlInput.h"
#include "SdlWindow.h"
#include "engine/host/FramePacer.h"
#include "engine/host/Runtime.h"

namespace cz {

namespace {

constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

int noDisplay(const std::string& why) {
    std::cerr << "cupzoo: no display available (SDL: " << why << "); run with --headless --script FILE" << std::endl;
    return 2;
}

// A variable set to the empty string counts as unset.
bool hasEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL's video subsystem for the length of the run. Unless SDL_VIDEODRIVER says
// otherwise, only drivers that can show a window are tried: SDL would fall back
// to its invisible offscreen driver, and probing Wayland with no compositor set
// prints its own complaint.
struct VideoSession {
    bool ok = false;
    VideoSession() {
        SDL_SetMainReady();
        if (!hasEnv("SDL_VIDEODRIVER")) {
            std::string drivers;
            if (hasEnv("DISPLAY")) drivers += "x11,";
            if (hasEnv("WAYLAND_DISPLAY")) drivers += "wayland,";
            // Named last, after any window system found: with just DISPLAY set the list is
            // "x11,KMSDRM".
            drivers += "KMSDRM";
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        }
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~VideoSession() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Quit();
    }
};

}  // namespace

int runWindow(const HostOptions& o, const GameHooks& hooks, RenderCallback render, AudioFactory audio) {
    VideoSession video;
    if (!video.ok) return noDisplay(SDL_GetError());

    // Declared after the session so that it is destroyed first: the SDL window must go before
    // SDL_Quit runs.
    SdlWindow window;
    std::string error;
    int width = o.sizeGiven ? o.width : kDefaultWidth, height = o.sizeGiven ? o.height : kDefaultHeight;
    if (!window.open("Cup Zoo", width, height, o.fullscreen, error)) return noDisplay(error);

    PixelSize stage = window.drawableSize();
    RuntimeSetup setup;
    setup.stageWidth = stage.width;
    setup.stageHeight = stage.height;
    setup.clock = std::make_unique<RealClock>();
    setup.random = std::make_unique<SeededRandom>(o.seedGiven ? o.seed : std::random_device{}());
    if (audio) setup.audio = audio();
    setup.links = std::make_unique<DesktopLinkOpener>();
    setup.platform = o.platform;
    if (hooks.drawer) setup.drawer = hooks.drawer();
    // Made before the runtime, so that it outlives the game's downloads.
    std::unique_ptr<HttpClient> http = hooks.http ? hooks.http() : nullptr;
    Runtime rt(std::move(setup));
    rt.setHttpClient(http.get());
    if (!startGame(rt, o, hooks, std::cerr)) return 2;

    SdlInput input(window, rt);
    FramePacer pacer(rt.frameMs(), FramePacer::Clock::now());
    // A negative quitAfterFrames runs until the window is closed; 0 returns before the first
    // frame.
    for (long long frame = 0; o.quitAfterFrames < 0 || frame < o.quitAfterFrames; ++frame) {
        SDL_Event e;
        // The waiting events are drained before the step; a quit returns at once, without stepping
        // or drawing that frame.
        while (SDL_PollEvent(&e))
            if (!input.handle(e)) return 0;
        rt.step();
        if (render) {
            FrameDamage damage;
            const BitmapData& picture = render(rt, damage);
            window.show(picture, damage);
        }
        std::this_thread::sleep_until(pacer.next(FramePacer::Clock::now()));
    }
    return 0;
}

}  // namespace cz
