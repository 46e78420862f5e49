// The craft workshop at "game2" (symbol "m3243_162"): the animal chosen in the
// carousel (root `doid`) is built in three steps, always in this order: its
// printed parts are cut out (Cutting), the pieces glued onto the paper cup
// (Assembly) and the cup painted (Painting). The next button then hands the
// painted cup on as root `animal` and goes to the animal's play scene; the
// back button leaves for the carousel at any step.
//
// The scene loads the animal's craft set "Maker" N above its own clips and
// owns the steps, which register everything they start in the scene's scope,
// so that nothing of the workshop runs once it is left.
#pragma once

#include <array>
#include <memory>

#include "Assembly.h"
#include "Cutting.h"
#include "Painting.h"
#include "game/Screen.h"
#include "game/SquashButton.h"

namespace cz {

class WorkshopScene : public Screen {
public:
    static constexpr const char* SYMBOL = "m3243_162";
    static constexpr int ANIMALS = 6;
    // Where each animal's maker stands, in scene space.
    static constexpr std::array<Point, ANIMALS> ps{
        {{35.4, 135}, {14.35, 64.5}, {12.15, -62}, {17.4, 75.4}, {21, 22}, {18, 75.5}}};

    WorkshopScene();
    ~WorkshopScene() override;

    // The steps register through the scene, so that what they start ends with it.
    using Screen::after;
    using Screen::delay;
    using Screen::game;
    using Screen::onEnterFrame;
    using Screen::sequence;
    using Screen::tween;

    // An object's origin, or a stage point, in scene space.
    Point sceneOf(const DisplayObject& obj) const { return globalToLocal(obj.localToGlobal({0, 0})); }
    Point sceneOf(Point stage) const { return globalToLocal(stage); }

    // The loaded maker and its boxes.
    MovieClip& maker() const { return *maker_; }
    MovieClip& cutbox() const;
    MovieClip& macbox() const;
    MovieClip& boxa() const;
    MovieClip& boxb() const;

    int mid() const { return mid_; }
    const Cutting& cutting() const { return *cutting_; }
    const Assembly& assembly() const { return *assembly_; }
    const Painting& painting() const { return *painting_; }

    Part<SquashButton> btback{this, "bts.btback"};
    Part<SquashButton> btnext{this, "bts.btnext"};
    Part<DisplayObject> bts{this, "bts"};
    Part<MovieClip> toolMc{this, "toolMc"};
    Part<MovieClip> cirMc{this, "toolMc.cirMc"};
    Part<MovieClip> dmov1{this, "dmov1"};
    Part<MovieClip> ts{this, "ts"};
    Part<DisplayObject> tsMc{this, "tsMc"};
    Part<MovieClip> cbox{this, "cbox"};
    Part<MovieClip> box{this, "cbox.box"};
    Part<MovieClip> box1{this, "cbox.box.box1"};
    Part<MovieClip> box2{this, "cbox.box.box2"};
    Part<MovieClip> bt6{this, "cbox.bt6"};
    Part<DisplayObject> omc{this, "cbox.qbox.omc"};
    PartSeries<DisplayObject> dots{this, "cbox.qbox.g", 1, Palette::PAGES};

private:
    void ready() override;
    void onback();
    void tonext();

    int mid_ = 1;
    std::shared_ptr<MovieClip> maker_;
    std::unique_ptr<Cutting> cutting_;
    std::unique_ptr<Assembly> assembly_;
    std::unique_ptr<Painting> painting_;
};

}  // namespace cz
