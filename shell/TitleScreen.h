// The title screen (symbol "开场_100"): 120 frames of intro with the six
// animals on their hill, then it waits for the start button `bt`, which
// closes the veil and brings the carousel ("game1"); the music carries on.
// An animal tapped meanwhile hops and makes its own sound (its body's
// `sound`, on "games"), one animal at a time; the screen flow goes on as it
// would without.
#pragma once

#include "game/Screen.h"
#include "game/SquashButton.h"

namespace cz {

class TitleScreen : public Screen {
public:
    static constexpr const char* SYMBOL = "开场_100";
    static constexpr int kIntroFrames = 120;
    static constexpr int ANIMALS = 6;

    TitleScreen();

private:
    void ready() override;
    void waitForStart();
    void onStart();
    void animalPressed(Event& e);

    Part<SquashButton> bt{this, "bt"};
    Part<MovieClip> parade{this, "parade"};
    PartSeries<MovieClip> animals{this, "parade.a", 1, ANIMALS};
    PartSeries<MovieClip> bodies{this, "parade.a", 1, ANIMALS, ".body"};
    Connection start_, landed_;
};

}  // namespace cz
