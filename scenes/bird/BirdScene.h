// The bird's play scene (symbol "鸟_272"): the painted bird `niao` walks
// through a wide meadow `bg` that scrolls sideways under it. A tap on a food
// item sends the bird to it: it turns if it must, walks up to it, bends to it
// and eats it, and then the food's surprise happens to it (it explodes,
// freezes in ice the child taps free, flies off as a rocket, spins, floats in
// a bubble). Eaten food grows back as a new kind. A tap on the grass walks the
// bird that way. Ten meals win.
#pragma once

#include <map>

#include "BirdWalk.h"
#include "scenes/frame/PlayScene.h"

namespace cz {

class BirdScene : public PlayScene {
public:
    static constexpr const char* SYMBOL = "鸟_272";
    static constexpr double FIRST_WALK_MS = 1000;  // no walking and no ground taps before
    static constexpr double POP_SCALE = 0.9, POP_SECONDS = 0.5;
    static constexpr double BEND_SECONDS = 0.8;  // the beak down to ground food
    static constexpr double HOME_SECONDS = 1;
    static constexpr double REGROW_SECONDS = 5;
    static constexpr int WIN_MEALS = 10;

    BirdScene() : PlayScene(BIRD) {}

    // The food the bird is going for or eating, or nullptr.
    MovieClip* target() const { return eatAim; }
    int meals() const { return eatcount; }
    const BirdWalk& walking() const { return walk; }

private:
    void ready() override;
    void adde();
    void listenForTaps(MovieClip& item);
    void pop(MovieClip& item);
    void btdown(MovieClip& item);
    void piaodown(MovieClip& item, const PointerEvent& e);
    void bgdown(const PointerEvent& e);
    void turnToward(double dx);
    void turn();
    void turned();
    void ontick();
    void approach();
    void arrive(Point c);
    void niaoIN();
    void hitted();
    void eated();
    void eatBack();
    void played();
    void growed(MovieClip& item);
    void win();
    void onback() override;
    bool floating(const MovieClip& item) const;
    MovieClip& mv() const;

    Part<MovieClip> bg{this, "bg"};
    Part<DisplayObject> rect{this, "bg.rect"};
    PartSeries<MovieClip> bt{this, "bg.bt", 1, 27};
    Part<MovieClip> piao1{this, "bg.piao1"};
    Part<MovieClip> piao2{this, "bg.piao2"};
    Part<DisplayObject> piao1Hint{this, "bg.piao1.ar"};
    Part<DisplayObject> piao2Hint{this, "bg.piao2.ar"};
    Part<DisplayObject> ars{this, "bg.ars"};
    Part<MovieClip> niao{this, "niao"};
    Part<MovieClip> con{this, "niao.con"};
    // The beak, on the "hold" pose only (the asset rules check it is there).
    OptionalPart<DisplayObject> zui{this, "niao.con.mv.zui"};

    MovieClip* eatAim = nullptr;
    BirdWalk walk;
    BirdWalk::Range range{0, 0};
    Point home;
    int eatcount = 0;
    bool won = false;
    Connection turnOver, mealHit, mealOver, meal;
    std::map<MovieClip*, Connection> taps;
};

}  // namespace cz
