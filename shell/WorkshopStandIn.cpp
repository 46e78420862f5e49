/*
 * Reads the chosen number once, so that figure and next scene agree: `doid` 3 shows "animal3" and
 * leads to "sgame3", and without `doid` 1 is used.
 */
#include "WorkshopStandIn.h"

#include "engine/host/Runtime.h"
#include "game/SquashButton.h"

namespace cz {

void WorkshopStandIn::ready() {
    animal_ = int(root().props().number("doid", 1));
    figure_ = Runtime::current()->library().create("animal" + std::to_string(animal_));
    if (figure_) stand->addChild(figure_);
    onClick(bts->btback, [this] { leave(Leave::to("game1").ad(Leave::Ad::BeforeVeil)); });
    onClick(bts->btnext, [this] { tonext(); });
}

void WorkshopStandIn::tonext() {
    // Stored before leaving, so that the next scene can find it.
    root().props().set("animal", std::static_pointer_cast<DisplayObject>(figure_));
    leave(Leave::to("sgame" + std::to_string(animal_)));
}

}  // namespace cz
