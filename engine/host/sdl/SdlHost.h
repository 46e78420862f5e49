// Runs the game in an SDL window: a resizable window (540 x 960 points unless a
// size is given, or the whole screen), high-DPI aware, whose drawable size in
// pixels is the stage size. Each frame it hands the window's input to the
// runtime, runs one `step()`, asks `render` for the picture and shows it, paced
// to the library's frame rate on the real clock. Closing the window ends the run;
// so does `--frames N` after N frames.
//
// Nothing here exposes SDL: the renderer and audio device come in as callbacks.
#pragma once

#include <functional>
#include <memory>

#include "FrameDamage.h"
#include "engine/audio/AudioDevice.h"
#include "engine/display/BitmapData.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"

namespace cz {

class Runtime;

// Draws the stage of the frame just stepped. Returns the stage-sized picture
// (premultiplied ARGB, owned by the renderer until its next call) and fills
// `damage` (empty on entry) with what changed since the previous call.
using RenderCallback = std::function<const BitmapData&(Runtime&, FrameDamage& damage)>;

// Makes the run's audio device once the window is open; none: the silent recording device.
using AudioFactory = std::function<std::unique_ptr<AudioDevice>()>;

// The process exit code: 0 when the window was closed or the frame count reached;
// 2 when there is no display (one line on stderr, naming --headless) or the
// library cannot be loaded.
int runWindow(const HostOptions& options, const GameHooks& hooks, RenderCallback render, AudioFactory audio = {});

}  // namespace cz
