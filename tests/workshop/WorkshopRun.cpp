/*
 * Runs the game up to the workshop for the animal stored under doid, and finds the workshop's
 * clips by name.
 */
#include "WorkshopRun.h"

#include <stdexcept>

#include "game/PartPath.h"

namespace cz::test {

WorkshopRun::WorkshopRun(int animal, int width, int height)
    : FittedGame(width, height), CraftHands(*rt, [this](int n) { frames(n); }) {
    root->props().set("doid", animal);
    reopen();
}

// Going by way of game1 makes game2 build a new workshop. scene_ then points to that one, so
// references into the earlier scene must be fetched again.
void WorkshopRun::reopen() {
    goTo("game1");
    goTo("game2");
    scene_ = game().getChild<WorkshopScene>("workshop");
    if (!scene_) throw std::runtime_error("no workshop at game2");
    ms(2000);  // the parts have flown in
}

MovieClip& WorkshopRun::part(int k) const { return requirePart<MovieClip>(scene().cutbox(), "c" + std::to_string(k)); }
MovieClip& WorkshopRun::piece(const std::string& name) const { return requirePart<MovieClip>(scene().boxa(), name); }
MovieClip& WorkshopRun::slot(const std::string& name) const { return requirePart<MovieClip>(scene().boxb(), name); }

}  // namespace cz::test
