/*
 * Carries out a screen change as a chain of callbacks: optional hook, veil, dark action, optional
 * hook, jump. The callbacks hold copies of the Leave, because `run` returns before the veil is
 * closed and the caller's object may be a temporary.
 */
#include "Leave.h"

#include "AdmobController.h"
#include "DarkScene.h"
#include "Screen.h"
#include "sound/SoundPlayControl.h"

namespace cz {

Leave Leave::to(std::string label) { return Leave(std::move(label)); }

Leave Leave::restart() { return Leave(std::string()); }

void Leave::run(Screen& screen) const {
    for (auto& channel : stop_) SoundPlayControl::stopSoundMethod(channel);
    std::weak_ptr<DisplayObject> weak = screen.shared_from_this();
    Screen* self = &screen;
    // The veil's listener is in the screen's scope: while it runs, the screen is alive.
    auto atDark = [self, how = *this] {
        if (how.atDark_) how.atDark_();
        if (how.ad_ == Ad::AtDark)
            AdmobController::getInstance().showInter({}, [self, how] { how.jump(*self); });
        else
            how.jump(*self);
    };
    auto closeVeil = [weak, self, atDark, speed = speed_] {
        // The raw pointer is used only once the lock has shown that the screen still exists, and
        // the lock holds it through the call.
        if (auto alive = weak.lock()) DarkScene::getInstanse()->darkThen(*self, atDark, speed);
    };
    if (ad_ == Ad::BeforeVeil)
        AdmobController::getInstance().showInter({}, closeVeil);
    else
        closeVeil();
}

void Leave::jump(Screen& screen) const {
    auto keep = screen.shared_from_this();  // the jump may drop the screen
    MovieClip& game = screen.game();
    if (!music_.empty() && !musicAfterJump_) SoundPlayControl::playSoundMethod("bg", music_);
    if (label_.empty()) {
        // Read before the detour, because the jump to "empty" changes the current frame.
        int frame = game.currentFrame();
        game.gotoAndStop("empty");
        game.gotoAndStop(frame);
    } else {
        game.gotoAndStop(label_);
    }
    if (!music_.empty() && musicAfterJump_) SoundPlayControl::playSoundMethod("bg", music_);
    // Told last, once the game clip has moved on; `keep` makes this call valid even if the clip
    // let go of the screen.
    screen.left();
}

}  // namespace cz
