/*
 * Fills a scrollable page whose named buttons open configured addresses as external links. init
 * must come first, since show and hide do nothing without a view. It reads the addresses into
 * config_, lays out the panel and binds a tap for each button found; the tap looks its address up
 * again by name.
 */
#include "ParentCenter.h"

#include <algorithm>

#include "ExternalResManager.h"
#include "engine/host/Runtime.h"
#include "game/PanelParts.h"
#include "game/ScreenSolution.h"

namespace cz {

namespace {
constexpr double kBackOffset = 62;
}

ParentCenter& ParentCenter::getInstance() { return Runtime::current()->service<ParentCenter>(); }

void ParentCenter::init(const std::shared_ptr<MovieClip>& view) {
    view_ = view;
    if (!view_) return;
    view_->setVisible(false);
    config_.clear();
    // Entries whose value is not text are dropped, so their buttons get no tap handler.
    for (auto& [name, address] : ExternalResManager::getInstance().getParentMessageConfig().items())
        if (address.is_string()) config_[name] = address.get<std::string>();

    PropertyBag none;
    layout(none);
    auto contentView = findPart(view_, "content.contentView");
    // The language frame is set before the link buttons are looked up, as they stand on that
    // frame.
    panel::showLanguage(contentView);
    panel::onClick(*view_, findPart(view_, "btnBack"), [this] { hide(); });

    ScreenSolution::getInstance().addListener(&ParentCenter::layout, shared_from_this());

    auto content = findPart(view_, "content");
    if (!content) return;
    double curH = ScreenSolution::getInstance().curH;
    // On a screen 768 high a view of 1000 scrolls from -232 to 0; one shorter than the screen gets
    // 0 to 0.
    slideCtrller_ = SlideCtrller::create(content, "y", 0, std::min(0.0, curH - view_->height()), 0);
    for (auto& entry : config_)
        if (auto button = findPart(contentView, entry.first))
            slideCtrller_->onTap(*view_, button, [this, name = entry.first] { open(name); });
}

void ParentCenter::layout(PropertyBag&) { panel::fitToScreen(view_, "btnBack", kBackOffset, kBackOffset); }

void ParentCenter::open(const std::string& buttonName) const {
    auto it = config_.find(buttonName);
    if (it != config_.end()) Runtime::current()->links().open(it->second);
}

void ParentCenter::show() {
    if (!view_) return;
    view_->setVisible(true);
    if (slideCtrller_) slideCtrller_->reset();
}

void ParentCenter::hide() {
    if (view_) view_->setVisible(false);
}

}  // namespace cz
