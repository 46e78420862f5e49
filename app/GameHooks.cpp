#include "GameHooks.h"

#include <memory>

#include "GameInstall.h"
#include "engine/host/Runtime.h"
#include "engine/net/curl/CurlHttpClient.h"
#include "engine/render/Screenshot.h"
#include "engine/render/cairo/CairoCanvas.h"

namespace cz {

GameHooks gameHooks() {
    GameHooks hooks;
    hooks.install = installGame;
    hooks.http = [] { return makeHttpClient(); };
    hooks.screenshots = [](Runtime& rt, double scale) -> ScriptRunner::Screenshot {
        Fonts fonts = Fonts::debian();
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
    return hooks;
}

}  // namespace cz
