// Runs the game in a browser page (built with emscripten). The page sizes its
// canvas to the page in device pixels and starts the program; `runBrowser`
// registers the packaged fonts with the page, and once they are ready builds
// the runtime with the browser's backends (Canvas 2D, Web Audio, fetch, tabs
// for links), starts the game and hands its frames to requestAnimationFrame,
// stepping one game frame whenever one is due at the library's frame rate (the
// desktop window's pacing). The page's input arrives between frames through the
// functions it calls (pointer, resize, visibility) and is queued for the next
// frame. A resize changes the canvas and repaints it in the same frame.
#pragma once

#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"
#include "engine/render/Fonts.h"

namespace cz {

// The fonts as packaged for the page: the Debian fonts' faces, compressed.
Fonts webFonts();

// Returns at once (0); the game then runs for as long as the page does.
int runBrowser(const HostOptions& options, const GameHooks& hooks);

}  // namespace cz
