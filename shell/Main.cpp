#include "Main.h"

#include "GameData.h"
#include "ScreenSolution.h"
#include "ServicesHook.h"
#include "engine/host/Runtime.h"
#include "sound/SoundPlayControl.h"

namespace cz {

Main::Main() {
    addFrameScript(1, [this] { init(); });
}

void Main::init() {
    stop();
    afterMs(*this, kStartupDelayMs, [this] { startup(); });
    // The stage is already top-left aligned and unscaled: its units are screen pixels.
    Runtime& rt = *Runtime::current();
    Stage& stage = rt.stage();
    listen(stage, Event::DEACTIVATE, [](Event&) { SoundPlayControl::mute(0); });
    listen(stage, Event::ACTIVATE, [](Event&) {
        Runtime::current()->audio().setMasterVolume(1);
        SoundPlayControl::mute(kResumeVolume);
    });
    afterMs(*this, kFitDelayMs, [this] { fit(); });
    listen(stage, Event::RESIZE, [this](Event&) { fit(); });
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
    auto game = getChildByName("game");
    if (!game) return;
    Stage& stage = Runtime::current()->stage();
    game->setScale(fitScale(stage.stageHeight()));
    game->setX(fitX(stage.stageWidth(), stage.stageHeight()));
}

}  // namespace cz
