// A stand-in for the workshop at "game2" until it is built: the chosen animal
// (root `doid`) stands finished on the craft table. The bar's back button
// returns to the carousel; its next button stores the animal in root `animal`
// and goes on to the animal's scene.
#pragma once

#include "engine/display/MovieClip.h"

namespace cz {

class WorkshopStandIn : public MovieClip {
public:
    static constexpr const char* SYMBOL = "shell_workshopStandIn";
    WorkshopStandIn();

private:
    void init();
    void onback();
    void tonext();

    int animal_ = 1;
    std::shared_ptr<MovieClip> figure_;
    Connection back_, next_;
};

}  // namespace cz
