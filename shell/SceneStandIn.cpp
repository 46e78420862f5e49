#include "SceneStandIn.h"

#include "GameClip.h"
#include "engine/host/Runtime.h"
#include "game/ScreenEdges.h"
#include "game/SquashButton.h"

namespace cz {

namespace {
constexpr int kFrog = 3, kBird = 4, kRabbit = 6;
}

void SceneStandIn::ready() {
    animal_ = int(props().number("animal", 1));
    figure_ = Runtime::current()->library().create("animal" + std::to_string(animal_) + "_idle");
    if (figure_) stand->addChild(figure_);
    placeAtLeftEdge(*btback);
    onClick(btback, [this] { onback(); });
    win_ = onClick(btwin, [this] {
        win_.disconnect();
        if (figure_) GameClip::of(*this).winMc->show(figure_, 1);
    });
}

void SceneStandIn::onback() {
    bool alsoWarn = animal_ == kFrog || animal_ == kBird || animal_ == kRabbit;
    Leave how = Leave::to("game1").music(animal_ == kRabbit ? "bgm2" : "bgm1");
    leave(alsoWarn ? how.stopping({"man", "warn"}) : how.stopping({"man"}));
}

}  // namespace cz
