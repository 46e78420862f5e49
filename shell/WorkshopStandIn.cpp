#include "WorkshopStandIn.h"

#include "AdmobController.h"
#include "DarkScene.h"
#include "GameRoot.h"
#include "engine/host/Runtime.h"

namespace cz {

WorkshopStandIn::WorkshopStandIn() {
    addFrameScript(1, [this] { init(); });
}

void WorkshopStandIn::init() {
    auto* root = rootClip(*this);
    animal_ = root ? int(root->props().number("doid", 1)) : 1;
    if (auto stand = getChild<Container>("stand")) {
        figure_ = Runtime::current()->library().create("animal" + std::to_string(animal_));
        if (figure_) stand->addChild(figure_);
    }
    auto bts = getChild<Container>("bts");
    if (!bts) return;
    if (auto bt = bts->getChildByName("btback"))
        back_ = owned(*this, bt->addEventListener(PointerEvent::CLICK, [this](Event&) { onback(); }));
    if (auto bt = bts->getChildByName("btnext"))
        next_ = owned(*this, bt->addEventListener(PointerEvent::CLICK, [this](Event&) { tonext(); }));
}

void WorkshopStandIn::onback() {
    back_.disconnect();
    next_.disconnect();
    AdmobController::getInstance().showInter({}, [this] {
        DarkScene::getInstanse()->darkThen(*this, [this] {
            if (auto* game = gameClip(*this)) game->gotoAndStop("game1");
        });
    });
}

void WorkshopStandIn::tonext() {
    back_.disconnect();
    next_.disconnect();
    if (auto* root = rootClip(*this)) root->props().set("animal", std::static_pointer_cast<DisplayObject>(figure_));
    DarkScene::getInstanse()->darkThen(*this, [this] {
        if (auto* game = gameClip(*this)) game->gotoAndStop("sgame" + std::to_string(animal_));
    });
}

}  // namespace cz
