/*
 * Forwards the shell's calls to whichever callbacks are set, and keeps the created bar for later
 * showing and hiding.
 */
#include "ServicesHook.h"

#include "engine/display/MovieClip.h"
#include "engine/host/Runtime.h"

namespace cz {

ServicesHook& ServicesHook::getInstance() { return Runtime::current()->service<ServicesHook>(); }

void ServicesHook::createPromoBar(MovieClip& root) {
    if (!makeBar_) return;
    bar_ = makeBar_();
    if (!bar_) return;
    // Hidden before it joins the tree, so it does not show up until showPromoBar runs.
    bar_->setVisible(false);
    root.addChild(bar_);
}

void ServicesHook::startResources(MovieClip& root) {
    if (start_) start_(root);
}

void ServicesHook::showPromoBar() {
    if (bar_) bar_->setVisible(true);
}

void ServicesHook::hidePromoBar() {
    if (bar_) bar_->setVisible(false);
}

}  // namespace cz
