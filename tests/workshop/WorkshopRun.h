// The game at the workshop for one animal, with the craft's hands
// (CraftHands) and short ways to the workshop's parts.
#pragma once

#include <string>

#include "tests/support/CraftHands.h"
#include "tests/support/GameRun.h"

namespace cz::test {

class WorkshopRun : public FittedGame, public CraftHands {
public:
    explicit WorkshopRun(int animal, int width = 1080, int height = 1920);
    // The workshop built afresh, as a later visit in the same run.
    void reopen();

    using CraftHands::drag;
    using CraftHands::move;
    using CraftHands::press;
    using CraftHands::release;
    using RunHarness::tap;
    using RunHarness::until;
    WorkshopScene& scene() const { return *scene_; }
    MovieClip& part(int k) const;
    MovieClip& piece(const std::string& name) const;
    MovieClip& slot(const std::string& name) const;

    std::shared_ptr<WorkshopScene> scene_;  // kept past the scene's end
};

}  // namespace cz::test
