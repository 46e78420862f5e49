// The frog's play scene (symbol "m8216_378"): the painted frog `wa` sits at
// the pond; wherever the child taps, its tongue `she` shoots out to that point
// and, while fully out, catches an insect its tip `rect` touches, which flies
// to the mouth and is eaten. Each insect kind belongs to one of the four
// backgrounds (1 is rain): eating another kind than the current one fades the
// pond over to that kind's background and changes the ambient sound. Eighteen
// insects win.
#pragma once

#include <vector>

#include "TongueCycle.h"
#include "scenes/frame/PlayScene.h"

namespace cz {

class FrogScene : public PlayScene {
public:
    static constexpr const char* SYMBOL = "m8216_378";
    static constexpr int WIN_COUNT = 18;
    static constexpr double LAUNCH_MS = 1000;     // at most one insect a second
    static constexpr double SHOOT_SECONDS = 0.5;  // the tongue out, and back again
    static constexpr double CATCH_SECONDS = 0.5;  // a caught insect to the mouth
    static constexpr double FADE_SECONDS = 1;     // a new background fading in
    static constexpr double WIN_SCALE = 0.8;

    // Insect states, kept on each insect as `state`.
    enum { FREE = 0, FLYING = 1, CAUGHT = 2 };

    FrogScene() : PlayScene(FROG) {}

    int currentDay() const { return day; }
    int eaten() const { return eatcount; }
    const TongueCycle& tongueCycle() const { return tongue; }
    MovieClip& nowBackground() const { return *nowbg; }

private:
    void ready() override;
    void ondown(const PointerEvent& e);
    void sheIN();
    void sheback();
    void sheOUT();
    void ontick();
    void addnew();
    void eat(MovieClip& insect);

    Part<MovieClip> bg1{this, "bg1"};
    Part<MovieClip> bg2{this, "bg2"};
    Part<MovieClip> she{this, "she"};
    Part<DisplayObject> rect{this, "she.rect"};
    PartSeries<MovieClip> t{this, "t", 1, 4};
    Part<MovieClip> wa{this, "wa"};
    Part<MovieClip> kou{this, "wa.kou"};

    MovieClip* nowbg = nullptr;
    std::vector<MovieClip*> mcs;
    TongueCycle tongue;
    int day = 1;
    int eatcount = 0;
    int time = 0;  // ms
    Point p0, p1;  // the visible corners, top left and bottom right
    double tongueLength = 0;
    Connection fade;
};

}  // namespace cz
