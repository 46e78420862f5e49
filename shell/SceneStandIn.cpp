#include "SceneStandIn.h"

#include "GameClip.h"
#include "engine/host/Runtime.h"
#include "game/ScreenEdges.h"
#include "game/SquashButton.h"

namespace cz {

namespace {
constexpr int kFrog = 3, kBird = 4;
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
    Leave how = Leave::to("game1").music("bgm1");
    leave(animal_ == kFrog || animal_ == kBird ? how.stopping({"man", "warn"}) : how.stopping({"man"}));
}

}  // namespace cz
