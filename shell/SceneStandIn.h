// A stand-in for a play scene until it is built (symbol "shell_sceneStandIn"):
// the animal of the item's `animal` property on a meadow, built from its
// transfer clips so that it wears the child's painting. `btwin` wins the
// scene at once, handing the animal to the popup `winMc`; `btback` leaves for
// the carousel with the scene's sound rules (the frog and bird scenes also
// stop "warn"; "bgm1" comes back).
#pragma once

#include "game/Screen.h"
#include "game/SquashButton.h"

namespace cz {

class SceneStandIn : public Screen {
public:
    static constexpr const char* SYMBOL = "shell_sceneStandIn";

private:
    void ready() override;
    void onback();

    Part<MovieClip> stand{this, "stand"};
    Part<SquashButton> btback{this, "btback"};
    Part<SquashButton> btwin{this, "btwin"};

    int animal_ = 1;
    std::shared_ptr<MovieClip> figure_;
    Connection win_;
};

}  // namespace cz
