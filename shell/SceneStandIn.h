// A stand-in for a play scene until it is built: the animal of the item's
// `animal` property on a meadow. `btwin` wins the scene at once, handing the
// animal to the popup `winMc`; `btback` leaves for the carousel with the
// scene's music rules ("bgm1" comes back).
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class SceneStandIn : public MovieClip {
public:
    static constexpr const char* SYMBOL = "shell_sceneStandIn";
    SceneStandIn();

private:
    void init();
    void onback();
    void onwin();

    int animal_ = 1;
    std::shared_ptr<MovieClip> figure_;
    Connection back_, win_;
};

}  // namespace cz
