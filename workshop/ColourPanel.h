// The colour panel `cbox` of the painting step: two copies of the four-page
// clip in `box` (`box1`, `box2`), one the page in view at x 0 and the other
// the page beside it, 839 away; a horizontal swipe of more than 20 turns to
// the previous or next page, wrapping round, and the marker `omc` of `qbox`
// moves to the page's dot. A press on a colour button picks its colour; the
// white `bt6` sits outside the pages. The chosen button glows in both copies.
#pragma once

#include <functional>
#include <string>

#include "Brush.h"
#include "engine/display/Filters.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"

namespace cz {

class WorkshopScene;

class ColourPanel {
public:
    static constexpr const char* FIRST_HIGHLIGHT = "bt12";
    static const GlowFilter gl;

    // `picked` runs after a colour button of the pages was pressed.
    ColourPanel(WorkshopScene& scene, Brush& brush, std::function<void()> picked);

    // Starts taking presses on the pages and on `bt6`, with page 1 in view.
    void start();

    MovieClip& nowbox() const { return *nowbox_; }
    MovieClip& otherbox() const { return *otherbox_; }
    const std::string& nowBt() const { return nowBt_; }
    bool changing() const { return changing_; }

private:
    void press(const Event& e);
    void swipe(const Event& e);
    void release(const Event& e);
    void turnDone(int k);
    double pointerX(const Event& e) const;  // in `box` space
    void highlight(const std::string& name);

    WorkshopScene& scene_;
    Brush& brush_;
    std::function<void()> picked_;
    MovieClip* nowbox_ = nullptr;
    MovieClip* otherbox_ = nullptr;
    double boxx_ = 0, downx_ = 0;
    std::string nowBt_;
    bool changing_ = false;
    Connection move_, up_;
};

}  // namespace cz
