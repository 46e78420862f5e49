/*
 * Fills a table of callbacks through which a host installs the game and obtains an HTTP client, a
 * drawer, screenshots and render timings. Only the table is built here; the factories create their
 * objects when called. Those for screenshots and profiling take a runtime and return a second
 * function that keeps a reference to it, so the runtime must outlive that function.
 */
#include "GameHooks.h"

#include <chrono>
#include <memory>

#include "GameInstall.h"
#include "engine/host/Runtime.h"
#include "engine/net/curl/CurlHttpClient.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/StagePicture.h"
#include "engine/render/cairo/CairoCanvas.h"

namespace cz {

GameHooks gameHooks() {
    GameHooks hooks;
    hooks.install = installGame;
    hooks.http = [] { return makeHttpClient(); };
    hooks.drawer = [] { return std::make_unique<CanvasDrawer>(std::make_unique<CairoCanvas>(1, 1), Fonts::debian()); };
    hooks.screenshots = [](Runtime& rt, double scale) -> ScriptRunner::Screenshot {
        Fonts fonts = Fonts::debian();
        // Shared ownership lets the returned function be copied while its copies go on using one
        // renderer from shot to shot.
        auto renderer = std::make_shared<DisplayRenderer>(fonts);
        CairoCanvas probe(1, 1);
        renderer->installTextMeasurer(probe);
        return [renderer, fonts, &rt, scale](const std::string& file, std::string& error) {
            if (auto missing = fonts.missing(); !missing.empty()) {
                error = missing;
                return false;
            }
            return writeStageShot(*renderer, rt.stage(), scale, Color::fromRgb(0xFFFFFF), file, error);
        };
    };
    hooks.profiler = [](Runtime& rt) -> ScriptRunner::Profiler {
        struct Pictures {
            explicit Pictures(const Fonts& f) : kept(f), reference(f) {}
            StagePicture kept, reference;
        };
        auto pictures = std::make_shared<Pictures>(Fonts::debian());
        return [pictures, &rt] {
            using Clock = std::chrono::steady_clock;
            auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
            std::vector<Rect> damage;
            bool whole = false;
            auto start = Clock::now();
            pictures->kept.render(rt.stage(), damage, whole);
            // This one reading ends the first timing and starts the second, so both pictures are
            // measured back to back on the same stage.
            auto kept = Clock::now();
            pictures->reference.redraw(rt.stage(), Color::fromRgb(0xFFFFFF));
            return ScriptRunner::RenderTimes{ms(kept - start), ms(Clock::now() - kept)};
        };
    };
    return hooks;
}

}  // namespace cz
