#include "Main.h"

#include "engine/host/Runtime.h"
#include "game/GameData.h"
#include "game/ScreenSolution.h"
#include "game/ServicesHook.h"
#include "sound/SoundPlayControl.h"

namespace cz {

void Main::ready() {
    stop();
    after(kStartupDelayMs, [this] { startup(); });
    // The stage is already top-left aligned and unscaled: its units are screen pixels.
    Runtime& rt = *Runtime::current();
    Stage& stage = rt.stage();
    listen(stage, Event::DEACTIVATE, [] { SoundPlayControl::mute(0); });
    // Back from the background, whatever played goes on at the volumes the settings hold
    // (a music turned down to nothing stays silent).
    listen(stage, Event::ACTIVATE, [] {
        Runtime::current()->audio().setMasterVolume(1);
        SoundPlayControl::resume();
    });
    after(kFitDelayMs, [this] { fit(); });
    listen(stage, Event::RESIZE, [this] { fit(); });
    props().set("language", GameData::rootLanguageOfCode(rt.platform().language));
}

void Main::startup() {
    Stage& stage = Runtime::current()->stage();
    GameData::init(stage);
    auto& screen = ScreenSolution::getInstance();
    screen.init(kDesignWidth, kDesignHeight);
    // The only update of the run: the overlays keep the start-up size.
    screen.update(stage.stageWidth(), stage.stageHeight());
    auto& services = ServicesHook::getInstance();
    services.createPromoBar(*this);
    services.startResources(*this);
}

void Main::fit() {
    Stage& stage = Runtime::current()->stage();
    gameClip->setScale(fitScale(stage.stageHeight()));
    gameClip->setX(fitX(stage.stageWidth(), stage.stageHeight()));
}

}  // namespace cz
