#include "CrossPromo.h"

#include <algorithm>

#include "AirHuawei.h"
#include "ExternalResManager.h"
#include "ParentCheck.h"
#include "RunClip.h"
#include "engine/display/Bitmap.h"
#include "engine/host/Runtime.h"
#include "game/ScreenSolution.h"
#include "game/ServicesHook.h"
#include "game/SquashButton.h"

namespace cz {

namespace {

// The picture fills the holder's square (`fit` units from its origin) when the holder asks for one.
void placePicture(Container& holder, const std::shared_ptr<BitmapData>& data) {
    auto picture = std::make_shared<Bitmap>(data);
    double fit = holder.props().number("fit");
    int side = std::max(data->width(), data->height());
    if (fit > 0 && side > 0) picture->setScale(fit / side);
    holder.addChild(picture);
}

}  // namespace

std::shared_ptr<CrossPromo> CrossPromo::getInstance() { return runClip<CrossPromo>("CrossPromo", "crossPromo"); }

void CrossPromo::install(Runtime& rt) {
    rt.library().registerClass<CrossPromo>("CrossPromo");
    for (const char* button : {"svc_btn_parent", "svc_btn_more", "svc_btn_home"})
        rt.library().registerClass<SquashButton>(button);
    rt.service<ServicesHook>().setPromoBarMaker([] { return std::static_pointer_cast<DisplayObject>(getInstance()); });
}

CrossPromo::CrossPromo() {
    addFrameScript(1, [this] { init(); });
}

void CrossPromo::init() {
    stop();
    setVisible(false);
    anchor("btnParent", 1080);
    anchor("btnHome", 0);
    anchor("btnMore", 0);
    if (auto b = getChildByName("btnMore")) b->setVisible(false);
    if (auto b = getChildByName("btnHome")) b->setVisible(false);
    if (auto b = getChildByName("btnParent")) {
        b->setVisible(true);
        listen(*b, PointerEvent::CLICK, [](Event&) { ExternalResManager::getInstance().showParentCenter(); });
    }
    if (auto b = getChildByName("btnMore"))
        listen(*b, PointerEvent::CLICK, [](Event&) { ExternalResManager::getInstance().showMoreApps(); });
    cpItemsLayer_ = std::make_shared<Sprite>();
    cpItemsLayer_->setName("cpItemsLayer");
    addChild(cpItemsLayer_);
    listen(*this, Event::ADDED_TO_STAGE, [this](Event&) {
        if (ExternalResManager::getInstance().isResReady) initCrosspromos();
    });
}

void CrossPromo::anchor(const char* button, double referenceX) {
    auto target = getChildByName(button);
    if (!target) return;
    auto ar = AutoResize::create(target);
    ar->setXPolicy(AutoResize::TYPE_RELATIVE, referenceX);
    ar->setYPolicy(AutoResize::TYPE_RELATIVE, 0);
    ars_.push_back(std::move(ar));
}

void CrossPromo::initCrosspromos() {
    if (built_) return;
    built_ = true;
    std::vector<PromoEntry> entries = ExternalResManager::getInstance().getCrossPromoConfig();
    const ScreenSolution& screen = ScreenSolution::getInstance();
    double s = screen.scale;
    int n = std::min<int>(ITEM_COUNT, int(entries.size()));
    double gap = (screen.curW - n * 150 * s) / (n + 1);
    double x = gap + 100 * s;
    bounces_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto item = Runtime::current()->library().create(i % 2 == 0 ? "TPL_CP1" : "TPL_CP2");
        if (!item) continue;
        if (auto holder = item->getChild<Container>("c"); holder && entries[size_t(i)].picture)
            placePicture(*holder, entries[size_t(i)].picture);
        item->setScale(s);
        item->props().set("initScale", s);
        item->setPosition(x, screen.curH - 120 * s);
        cpItemsLayer_->addChild(item);
        item->setName("c" + std::to_string(i));
        item->props().set("link", entries[size_t(i)].link);
        item->props().set("index", i);
        std::weak_ptr<DisplayObject> weak = item;
        listen(*item, PointerEvent::CLICK, [this, weak](Event&) {
            if (auto it = weak.lock()) itemTapped(it);
        });
        item->setMouseChildren(false);
        x += gap + 142 * s;
    }
}

void CrossPromo::itemTapped(const std::shared_ptr<DisplayObject>& item) {
    double initScale = item->props().number("initScale", 1);
    Connection& bounce = bounces_.at(size_t(item->props().number("index")));
    bounce.disconnect();
    Runtime::current()->tweens().killTweensOf(item.get());
    item->setScale(initScale);
    bounce = owned(*item, Runtime::current()->tweens().sequence({
                              SequenceStep::tween(item, BOUNCE_SECONDS, {{Prop::scale, BOUNCE_SCALE * initScale}}),
                              SequenceStep::tween(item, BOUNCE_SECONDS, {{Prop::scale, initScale}}),
                          }));
    ParentCheck::getInstance().show(&CrossPromo::openMarket, this, std::tuple<std::string>(item->props().text("link")));
}

void CrossPromo::openMarket(std::string link) { AirHuawei::getInstance().gotoMarket(link); }

}  // namespace cz
