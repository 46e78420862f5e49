// Where the online services join the shell. The shell creates the promotion
// bar at start-up, shows it on the title screen and hides it on the way out,
// and starts the resource manager; the services register how to do each. Until
// they do, every call here does nothing.
//
// One per run, reached through getInstance (a runtime service).
#pragma once

#include <functional>
#include <memory>

namespace cz {

class DisplayObject;
class MovieClip;

class ServicesHook {
public:
    static ServicesHook& getInstance();

    // Set by the services: make the promotion bar; start the resource manager with the root clip.
    void setPromoBarMaker(std::function<std::shared_ptr<DisplayObject>()> maker) { makeBar_ = std::move(maker); }
    void setResourceStarter(std::function<void(MovieClip& root)> starter) { start_ = std::move(starter); }

    // Called by the shell. The bar is added as the root's topmost child and starts hidden.
    void createPromoBar(MovieClip& root);
    void startResources(MovieClip& root);
    void showPromoBar();
    void hidePromoBar();
    const std::shared_ptr<DisplayObject>& promoBar() const { return bar_; }

private:
    std::function<std::shared_ptr<DisplayObject>()> makeBar_;
    std::function<void(MovieClip&)> start_;
    std::shared_ptr<DisplayObject> bar_;
};

}  // namespace cz
