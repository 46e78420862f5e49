// The more-apps showcase: a slideshow of covers, a two-column grid of apps with
// download buttons, a rate view right below the grid and a download button for
// the cover shown, all scrolled together. The addresses come from the remote
// configuration (`covers`, `apps`, `rate`).
//
// The slideshow runs on the frame ticker only while the panel is shown: each
// cover stands for 5 s, fades out, is replaced by the next and fades in. Its
// phase, time left and cover survive hiding and go on at the next show.
//
// The links are in the scrolled page and open on a tap only (SlideCtrller).
//
// "Android" here means an operating-system name that contains "linux": there
// only an entry's download button opens its app and the covers take no
// clicks; elsewhere the whole entry and the cover open their links.
//
// The view comes from the resource bundle (symbol PANEL); `init` once with
// it, after the configuration has been read. One per run, reached through
// getInstance (a runtime service). Call from the frame loop's thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SlideCtrller.h"
#include "engine/display/MovieClip.h"

namespace cz {

class GameCenter : public std::enable_shared_from_this<GameCenter> {
public:
    static constexpr const char* PANEL = "GameCenter";
    static constexpr int STEP_WAIT = 1, STEP_FADE_OUT = 2, STEP_FADE_IN = 3;
    static constexpr int WAIT_MS = 5000;
    static constexpr double COLUMN_X = 520, ROW_Y = 294;

    static GameCenter& getInstance();

    void init(const std::shared_ptr<MovieClip>& view);
    void show();
    void hide();

    int curCoverId() const { return curCoverId_; }
    int step() const { return step_; }
    int times() const { return times_; }
    const std::shared_ptr<MovieClip>& view() const { return view_; }
    const std::shared_ptr<SlideCtrller>& slideCtrller() const { return slideCtrller_; }

private:
    struct Cover {
        int frame = 0;      // the frame of `covers`, by number...
        std::string label;  // ...or by label
        std::string link;
    };
    struct App {
        std::string name, link;
    };
    struct Link {
        std::shared_ptr<DisplayObject> button;
        std::function<void()> open;
    };

    void readConfig();
    void layout(PropertyBag&);
    std::vector<Link> buildGrid(bool android);
    void slide(PropertyBag& tick);
    void showCover();
    void openCoverLink() const;
    static bool isAndroid();

    int curCoverId_ = 0;
    int step_ = STEP_WAIT;
    int times_ = WAIT_MS;
    std::shared_ptr<MovieClip> view_;
    std::shared_ptr<SlideCtrller> slideCtrller_;
    std::vector<Cover> covers_;
    std::vector<App> apps_;
    std::string rate_;
};

}  // namespace cz
