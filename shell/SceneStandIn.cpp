#include "SceneStandIn.h"

#include "GameClip.h"
#include "game/ScreenEdges.h"
#include "game/SquashButton.h"

namespace cz {

namespace {
constexpr int kFrog = 3, kBird = 4;
}

void SceneStandIn::ready() {
    animal_ = int(props().number("animal", 1));
    // Built by the holder's timeline, in the tree, so that its transfer clips find the painted animal.
    stand->gotoAndStop(animal_ + 1);
    figure_ = stand->getChild<MovieClip>("figure");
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
