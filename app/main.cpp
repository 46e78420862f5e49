// The Cup Zoo program: the game in a window, or with --headless the same game
// driven by a script.
#include <exception>
#include <iostream>
#include <memory>

#include "GameHooks.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"
#include "engine/host/Runtime.h"
#include "engine/host/sdl/SdlHost.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/StagePicture.h"
#include "engine/render/cairo/CairoCanvas.h"

namespace {

// The window's picture: the stage drawn into a stage-sized bitmap, repainting
// only what changed.
cz::RenderCallback stageRenderer(const std::shared_ptr<cz::StagePicture>& picture) {
    return [picture](cz::Runtime& rt, cz::FrameDamage& damage) -> const cz::BitmapData& {
        return picture->render(rt.stage(), damage.rects, damage.full);
    };
}

}  // namespace

int main(int argc, char** argv) {
    cz::HostOptions options;
    options.library = CUPZOO_DEFAULT_LIBRARY;
    options.soundDir = CUPZOO_DEFAULT_SOUNDS;
    std::string error;
    if (!cz::loadPackageMetadata(CUPZOO_DEFAULT_APP_JSON, options.platform, error)) {
        std::cerr << "cupzoo: " << error << "\n";
        return 2;
    }
    bool help = false;
    if (!cz::parseHostOptions(argc, argv, options, error, help)) {
        std::cerr << "cupzoo: " << error << "\n" << cz::hostUsage();
        return 2;
    }
    if (help) {
        std::cout << cz::hostUsage();
        return 0;
    }
    // A library that does not fit the game's code (a declared part it lacks)
    // ends the run with the line that says so: headless on its report, in a
    // window on stderr.
    if (options.headless) {
        try {
            return cz::runHeadless(options, cz::gameHooks(), std::cout);
        } catch (const std::exception& e) {
            std::cout << e.what() << std::endl;
            return 1;
        }
    }
    cz::Fonts fonts = cz::Fonts::debian();
    if (auto missing = fonts.missing(); !missing.empty()) {
        std::cerr << "cupzoo: " << missing << "\n";
        return 2;
    }
    std::string sounds = options.soundDir;
    auto picture = std::make_shared<cz::StagePicture>(fonts);
    cz::GameHooks hooks = cz::gameHooks();
    // Snapshots of paintings come from the bakes of the renderer that draws them on the screen.
    hooks.drawer = [picture] {
        return std::make_unique<cz::CanvasDrawer>(std::make_unique<cz::CairoCanvas>(1, 1), picture->renderer());
    };
    try {
        return cz::runWindow(options, hooks, stageRenderer(picture),
                             [sounds] { return std::make_unique<cz::SdlAudioDevice>(sounds); });
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
}
