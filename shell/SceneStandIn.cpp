#include "SceneStandIn.h"

#include "DarkScene.h"
#include "GameRoot.h"
#include "ScreenEdges.h"
#include "WinPopup.h"
#include "engine/host/Runtime.h"
#include "sound/SoundPlayControl.h"

namespace cz {

namespace {
constexpr int kFrog = 3, kBird = 4;
}

SceneStandIn::SceneStandIn() {
    addFrameScript(1, [this] { init(); });
}

void SceneStandIn::init() {
    animal_ = int(props().number("animal", 1));
    if (auto stand = getChild<Container>("stand")) {
        figure_ = Runtime::current()->library().create("animal" + std::to_string(animal_) + "_idle");
        if (figure_) stand->addChild(figure_);
    }
    if (auto bt = getChildByName("btback")) {
        placeAtLeftEdge(*bt);
        back_ = owned(*this, bt->addEventListener(PointerEvent::CLICK, [this](Event&) { onback(); }));
    }
    if (auto bt = getChildByName("btwin"))
        win_ = owned(*this, bt->addEventListener(PointerEvent::CLICK, [this](Event&) { onwin(); }));
}

void SceneStandIn::onback() {
    back_.disconnect();
    win_.disconnect();
    SoundPlayControl::stopSoundMethod("man");
    if (animal_ == kFrog || animal_ == kBird) SoundPlayControl::stopSoundMethod("warn");
    DarkScene::getInstanse()->darkThen(*this, [this] {
        SoundPlayControl::playSoundMethod("bg", "bgm1");
        if (auto* game = gameClip(*this)) game->gotoAndStop("game1");
    });
}

void SceneStandIn::onwin() {
    win_.disconnect();
    auto* game = gameClip(*this);
    auto popup = game ? game->getChild<m9121_79>("winMc") : nullptr;
    if (popup && figure_) popup->show(figure_, 1);
}

}  // namespace cz
