/*
 * Takes the popup `winMc` from shown to hidden by a tap on its button, then judges the replay by
 * comparing the game clip's label and screen with those noted before the tap.
 */
#include "PlayAgain.h"

namespace cz::test {

::testing::AssertionResult playAgain(GameRun& run) {
    auto popup = run.onGame<MovieClip>("winMc");
    if (auto shown = run.until([&] { return popup->visible(); }, 200); !shown) return shown << " (the popup)";
    run.frames(20);  // the box has bounced in
    // Holding the old clip keeps it alive, so a new one cannot get its address and pass for it.
    auto before = run.screen();
    std::string label = run.game().currentLabel();
    run.tap(*popup->getChild<MovieClip>("con")->getChildByName("bt1"));
    if (auto gone = run.until([&] { return !popup->visible(); }, 60); !gone) return gone << " (the popup's hiding)";
    if (run.game().currentLabel() != label)
        return ::testing::AssertionFailure() << "the game went from " << label << " to " << run.game().currentLabel();
    if (run.screen() == before) return ::testing::AssertionFailure() << "the scene was not built again";
    return ::testing::AssertionSuccess();
}

}  // namespace cz::test
