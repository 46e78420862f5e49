// The dog's play scene at its "sgame" label (symbol m2114_618): a show in acts
// on a circus stage. Each act opens with the intro `mov` while the painted dog
// `mv` rests; at the intro's end the dog vanishes and, 0.6 s later, the act's
// trick button pops up with its hint (`bt1`..`bt5`, `mov1`..`mov5`). A tap on
// it makes the dog perform that trick, the clip `con` of its label "q" + n,
// which reports "over" at its end and "shake" where the screen shakes. The
// hint of the waiting button plays again every 3 s. The sixth trick wins: the
// dog at rest, its `con` at frame 30, goes to the popup.
#pragma once

#include <array>
#include <memory>

#include "DogShow.h"
#include "game/SquashButton.h"
#include "scenes/frame/PlayScene.h"

namespace cz {

class DogScene : public PlayScene {
public:
    static constexpr const char* SYMBOL = "m2114_618";
    static constexpr double VANISH_SECONDS = 0.6;  // from the intro's end to the button
    static constexpr double HINT_MS = 3000;
    static constexpr double POP_SECONDS = 0.5, POP_FROM = 0.5;
    static constexpr int SHAKE_LEGS = 5;  // odd: the screen ends 30 below rest
    static constexpr int WIN_POSE_FRAME = 30;

    DogScene() : PlayScene(DOG) {}

    const DogShow& show() const { return show_; }

private:
    void ready() override;
    void showMov();
    void onMoved();
    void dised();
    void ts();
    void btdown(const DisplayObject& button);
    void onshake();
    void onpd();
    void onback() override;
    void stopTrickListening();

    Part<MovieClip> mov{this, "mov"};
    Part<MovieClip> mv{this, "mv"};
    OptionalPart<MovieClip> con{this, "mv.con"};  // the trick of the dancer's label, where it has one
    PartSeries<SquashButton> buttons{this, "bt", 1, DogShow::BUTTONS};
    PartSeries<MovieClip> hints{this, "mov", 1, DogShow::BUTTONS};

    DogShow show_;
    Connection tid_, introOver_, trickOver_, trickShake_;
};

}  // namespace cz
