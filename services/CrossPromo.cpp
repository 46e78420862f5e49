/*
 * Lays out a row of tappable promotion items along the bottom of the screen and leads a tap on one
 * of them to its app's store. ready() sets up the buttons and an empty layer, which
 * initCrosspromos() fills from the resource manager's entries once the bar is placed and the
 * bundle is in, in whichever order that happens. Each item carries its scale, link and index in
 * its property bag; itemTapped() reads them back and hands the link through the parent gate to
 * openMarket().
 */
#include "CrossPromo.h"

#include <algorithm>

#include "AirHuawei.h"
#include "ExternalResManager.h"
#include "ParentCheck.h"
#include "PromoItem.h"
#include "RunClip.h"
#include "engine/host/Runtime.h"
#include "engine/net/StoreWebPage.h"
#include "game/ButtonSound.h"
#include "game/ScreenSolution.h"
#include "game/ServicesHook.h"

namespace cz {

std::shared_ptr<CrossPromo> CrossPromo::getInstance() { return runClip<CrossPromo>(SYMBOL, "crossPromo"); }

void CrossPromo::install(Runtime& rt) {
    rt.library().registerClass<CrossPromo>(SYMBOL);
    for (const char* symbol : PromoItem::SYMBOLS) rt.library().registerClass<PromoItem>(symbol);
    for (const char* button : {"svc_btn_parent", "svc_btn_more", "svc_btn_home"})
        rt.library().registerClass<SquashButton>(button);
    rt.service<ServicesHook>().setPromoBarMaker([] { return std::static_pointer_cast<DisplayObject>(getInstance()); });
}

void CrossPromo::ready() {
    stop();
    setVisible(false);
    anchor(*btnParent, 1080);
    anchor(*btnHome, 0);
    anchor(*btnMore, 0);
    btnMore->setVisible(false);
    btnHome->setVisible(false);
    btnParent->setVisible(true);
    onClick(btnParent, [] { ExternalResManager::getInstance().showParentCenter(); });
    onClick(btnMore, [] { ExternalResManager::getInstance().showMoreApps(); });
    cpItemsLayer_ = std::make_shared<Sprite>();
    cpItemsLayer_->setName("cpItemsLayer");
    addChild(cpItemsLayer_);
    // Serves a bar that is added after the bundle is in. In the opposite order isResReady is still
    // false here, and the resource manager calls initCrosspromos() itself when its bundle has
    // loaded.
    listen(*this, Event::ADDED_TO_STAGE, [this] {
        if (ExternalResManager::getInstance().isResReady) initCrosspromos();
    });
}

void CrossPromo::anchor(DisplayObject& button, double referenceX) {
    auto ar = AutoResize::create(button.shared_from_this());
    ar->setXPolicy(AutoResize::TYPE_RELATIVE, referenceX);
    ar->setYPolicy(AutoResize::TYPE_RELATIVE, 0);
    ars_.push_back(std::move(ar));
}

void CrossPromo::initCrosspromos() {
    // Both the stage listener and the resource manager can get here, and the fetch below moves the
    // manager on to its next page, so a second run would add a second row with other entries.
    if (built_) return;
    built_ = true;
    std::vector<PromoEntry> entries = ExternalResManager::getInstance().getCrossPromoConfig();
    const ScreenSolution& screen = ScreenSolution::getInstance();
    double s = screen.scale;
    int n = std::min<int>(ITEM_COUNT, int(entries.size()));
    // The width left after 150 units per item is split into n + 1 gaps. With curW 1080, scale 1
    // and n 5 the gap is (1080 - 750) / 6 = 55, so the first x is 155 and the others follow 197
    // apart, the last at 943.
    double gap = (screen.curW - n * 150 * s) / (n + 1);
    double x = gap + 100 * s;
    bounces_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto item = Runtime::current()->library().createAs<PromoItem>(PromoItem::SYMBOLS[i % 2]);
        if (!item) continue;
        if (entries[size_t(i)].picture) item->showPicture(entries[size_t(i)].picture);
        item->setScale(s);
        item->props().set("initScale", s);
        item->setPosition(x, screen.curH - 120 * s);
        cpItemsLayer_->addChild(item);
        item->setName("c" + std::to_string(i));
        item->props().set("link", entries[size_t(i)].link);
        item->props().set("index", i);
        std::weak_ptr<DisplayObject> weak = item;
        onClick(*item, [this, weak] {
            if (auto it = weak.lock()) itemTapped(it);
        });
        item->setMouseChildren(false);
        x += gap + 142 * s;
    }
}

void CrossPromo::itemTapped(const std::shared_ptr<DisplayObject>& item) {
    playButtonSound();
    double initScale = item->props().number("initScale", 1);
    Connection& bounce = bounces_.at(size_t(item->props().number("index")));
    // A tap can land in the middle of a bounce. The old sequence and its tweens go first and the
    // scale returns to initScale, or the new bounce would start from an enlarged item.
    bounce.disconnect();
    Runtime::current()->tweens().killTweensOf(item.get());
    item->setScale(initScale);
    bounce = sequenceOf(*item, {
                                   SequenceStep::tween(item, BOUNCE_SECONDS, {{Prop::scale, BOUNCE_SCALE * initScale}}),
                                   SequenceStep::tween(item, BOUNCE_SECONDS, {{Prop::scale, initScale}}),
                               });
    ParentCheck::getInstance().show(&CrossPromo::openMarket, this, std::tuple<std::string>(item->props().text("link")));
}

// Where no store app can be reached, the store's web page stands in for it.
void CrossPromo::openMarket(std::string link) {
    AirHuawei& bridge = AirHuawei::getInstance();
    if (bridge.available())
        bridge.gotoMarket(link);
    else if (auto page = webPageOf(link))
        Runtime::current()->links().open(*page);
}

}  // namespace cz
