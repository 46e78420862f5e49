/*
 * Runs the intro to its last frame, then holds there for the start button, while presses on the
 * parade are answered from `ready` on, intro included.
 */
#include "TitleScreen.h"

#include "game/ServicesHook.h"
#include "sound/SoundPlayControl.h"

namespace cz {

TitleScreen::TitleScreen() {
    addFrameScript(kIntroFrames, [this] { waitForStart(); });
}

void TitleScreen::ready() {
    listen(*parade, PointerEvent::DOWN, [this](Event& e) { animalPressed(e); });
}

void TitleScreen::waitForStart() {
    stop();
    // Should this frame script run again, a second handler would make one click leave twice.
    if (!start_.connected()) start_ = onClick(bt, [this] { onStart(); });
}

void TitleScreen::onStart() {
    leave(Leave::to("game1").ad(Leave::Ad::AtDark));
    ServicesHook::getInstance().hidePromoBar();
}

// The animal is the child of the parade that the press landed in.
void TitleScreen::animalPressed(Event& e) {
    // While an animal hops, further presses are dropped until it sends "over".
    if (landed_.connected()) return;
    // A press on the parade itself climbs past it to null and is ignored.
    auto* hit = dynamic_cast<DisplayObject*>(e.target());
    while (hit && hit->parent() != &*parade) hit = hit->parent();
    if (!hit) return;
    for (int n = 1; n <= ANIMALS; ++n) {
        if (hit->name() != "a" + std::to_string(n)) continue;
        MovieClip& animal = *animals.at(n);
        animal.gotoAndPlay("hop");
        SoundPlayControl::playSoundMethod("games", bodies.at(n)->props().text("sound"));
        landed_ = listen(animal, "over", [this] { landed_.disconnect(); });
        return;
    }
}

}  // namespace cz
