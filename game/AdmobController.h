// The interstitial hook that some screens pass through on their way out. No
// advertisement is ever shown: the before-action and then the after-action
// run at once, so a screen change never waits.
#pragma once

#include <functional>

namespace cz {

class AdmobController {
public:
    static AdmobController& getInstance();
    void showInter(const std::function<void()>& before = {}, const std::function<void()>& after = {});
};

}  // namespace cz
