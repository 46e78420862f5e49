/*
 * Leaves a scene by its back button, waits for the carousel and lets the game run on, returning
 * the first condition that fails as the result.
 */
#include "BackToCarousel.h"

#include "Leaving.h"

namespace cz::test {

::testing::AssertionResult backToCarousel(GameRun& run, const std::shared_ptr<DisplayObject>& scene) {
    // Must be made before the taps, while the scene is still up.
    Leaving leaving(scene);
    auto back = static_cast<Container&>(*scene).getChildByName("btback");
    if (!back) return ::testing::AssertionFailure() << "the scene has no btback";
    run.tap(*back);
    run.frames(2);
    run.tap(*back);
    // A failed wait is passed on with its own message.
    if (auto shown = run.untilLabel("game1", 60); !shown) return shown;
    run.frames(150);
    if (auto nothing = leaving.nothingLive(); !nothing) return nothing;
    if (run.onGame("winMc")->visible()) return ::testing::AssertionFailure() << "the popup came up over the carousel";
    if (run.game().currentLabel() != "game1")
        return ::testing::AssertionFailure() << "the game left the carousel for " << run.game().currentLabel();
    return ::testing::AssertionSuccess();
}

}  // namespace cz::test
