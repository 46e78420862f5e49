/*
 * Sets up the craft set for the chosen animal and chains the three steps: cutting calls the
 * assembly, the assembly calls the painting, and the painting's next button leaves for the play
 * scene. The steps share this scene's clips through the accessors below, which look them up under
 * maker_ and so need it created first.
 */
#include "WorkshopScene.h"

#include <algorithm>

#include "ChildrenMethod.h"
#include "engine/host/Runtime.h"
#include "game/PartPath.h"
#include "game/StopAll.h"

namespace cz {

WorkshopScene::WorkshopScene() = default;
WorkshopScene::~WorkshopScene() = default;

MovieClip& WorkshopScene::cutbox() const { return requirePart<MovieClip>(*maker_, "cutbox"); }
MovieClip& WorkshopScene::macbox() const { return requirePart<MovieClip>(*maker_, "macbox"); }
MovieClip& WorkshopScene::boxa() const { return requirePart<MovieClip>(*maker_, "macbox.boxa"); }
MovieClip& WorkshopScene::boxb() const { return requirePart<MovieClip>(*maker_, "macbox.boxb"); }

void WorkshopScene::ready() {
    cbox->setVisible(false);
    box->stop();
    tsMc->setVisible(false);
    toolMc->setVisible(false);

    // A missing number counts as 1 and others are forced into 1..ANIMALS, which keeps the index
    // into ps from going below 0.
    mid_ = std::clamp(int(root().props().number("doid", 1)), 1, ANIMALS);
    std::string makerName = "Maker" + std::to_string(mid_);
    maker_ = Runtime::current()->library().create(makerName);
    if (!maker_) throw PartError("symbol '" + std::string(SYMBOL) + "': no craft set '" + makerName + "'");
    maker_->setName("maker");
    maker_->setPosition(ps[size_t(mid_ - 1)].x, ps[size_t(mid_ - 1)].y);
    addChild(maker_);
    // Adding the buttons again after the maker keeps them above it.
    addChild(bts.ptr());
    // A maker comes with its timelines running; the steps move its clips themselves.
    stopAll(*maker_);
    boxb().setVisible(false);
    ChildrenMethod::visibleAllChildren(boxa(), false);

    // The steps are built last to first, so each one exists before the step that calls it can
    // finish.
    painting_ = std::make_unique<Painting>(*this, [this] { tonext(); });
    assembly_ = std::make_unique<Assembly>(*this, [this] { painting_->start(); });
    cutting_ = std::make_unique<Cutting>(*this, [this] { assembly_->boardChange(); });
    cutting_->start();

    btnext->setVisible(false);
    onClick(btback, [this] { onback(); });
}

void WorkshopScene::onback() { leave(Leave::to("game1").ad(Leave::Ad::BeforeVeil)); }

void WorkshopScene::tonext() {
    // The painted cup is stored on the root before leaving, because the transfer clips look for it
    // there under "animal".
    root().props().set("animal", painting_->tusebox);
    leave(Leave::to("sgame" + std::to_string(mid_)));
}

}  // namespace cz
