// The promotion bar over the title screen: the parent button in the top-right
// corner (into the parent area, through the resource manager), the more-apps
// and home buttons in the top-left corner (hidden: nothing shows them), and,
// once the resource bundle is ready, a row of five promotion items along the
// bottom edge. The buttons keep to the screen's edges through anchors.
//
// A tap on an item bounces it at once and opens the parent gate; only a passed
// gate sends the item's store link to the market bridge (children must not
// reach a store by themselves), or, where the platform has no store bridge,
// opens the store's web page for it through the link opener. The items are built once and stay for the run.
//
// One per run, reached through getInstance (made from the library symbol on
// first use); the shell adds it to the root and shows it on the title screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AutoResize.h"
#include "game/Screen.h"
#include "game/SquashButton.h"

namespace cz {

class Runtime;

class CrossPromo : public Screen {
public:
    static constexpr const char* SYMBOL = "CrossPromo";
    static constexpr int ITEM_COUNT = 5;
    static constexpr double BOUNCE_SCALE = 1.1, BOUNCE_SECONDS = 0.3;

    static std::shared_ptr<CrossPromo> getInstance();
    static void install(Runtime& rt);

    void initCrosspromos();

    const std::vector<std::shared_ptr<AutoResize>>& ars() const { return ars_; }
    const std::shared_ptr<Sprite>& cpItemsLayer() const { return cpItemsLayer_; }

private:
    void ready() override;
    void anchor(DisplayObject& button, double referenceX);
    void itemTapped(const std::shared_ptr<DisplayObject>& item);
    void openMarket(std::string link);

    Part<SquashButton> btnParent{this, "btnParent"};
    Part<SquashButton> btnMore{this, "btnMore"};
    Part<SquashButton> btnHome{this, "btnHome"};

    std::vector<std::shared_ptr<AutoResize>> ars_;
    std::shared_ptr<Sprite> cpItemsLayer_;
    std::vector<Connection> bounces_;  // by item index
    bool built_ = false;
};

}  // namespace cz
