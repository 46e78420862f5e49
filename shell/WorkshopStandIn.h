// A stand-in for the workshop at "game2" until it is built (symbol
// "shell_workshopStandIn"): the chosen animal (root `doid`) stands finished on
// the craft table. The bar's back button returns to the carousel; its next
// button stores the animal in root `animal` and goes on to the animal's scene.
#pragma once

#include "ButtonBar.h"
#include "game/Screen.h"

namespace cz {

class WorkshopStandIn : public Screen {
public:
    static constexpr const char* SYMBOL = "shell_workshopStandIn";

private:
    void ready() override;
    void tonext();

    Part<Container> stand{this, "stand"};
    Part<ButtonBar> bts{this, "bts"};

    int animal_ = 1;
    std::shared_ptr<MovieClip> figure_;
};

}  // namespace cz
