// The parent center: a scrollable page of parent messages whose link buttons
// open the addresses of the remote configuration's `parentMessage` (instance
// name to address) as external links. Its page holds one frame per language;
// the buttons on it are named as the keys. A press that scrolls the page is no
// tap on the button it began on (SlideCtrller's rule).
//
// The view comes from the resource bundle (symbol PANEL); `init` once with
// it, after the configuration has been read. One per run, reached through
// getInstance (a runtime service). Call from the frame loop's thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "SlideCtrller.h"
#include "engine/display/MovieClip.h"

namespace cz {

class ParentCenter : public std::enable_shared_from_this<ParentCenter> {
public:
    static constexpr const char* PANEL = "ParentCenter";

    static ParentCenter& getInstance();

    void init(const std::shared_ptr<MovieClip>& view);
    // Shows the panel with its page at the top.
    void show();
    void hide();

    const std::shared_ptr<MovieClip>& view() const { return view_; }
    const std::shared_ptr<SlideCtrller>& slideCtrller() const { return slideCtrller_; }

private:
    void layout(PropertyBag&);
    void open(const std::string& buttonName) const;

    std::shared_ptr<MovieClip> view_;
    std::shared_ptr<SlideCtrller> slideCtrller_;
    std::map<std::string, std::string> config_;
};

}  // namespace cz
