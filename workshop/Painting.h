// The last step of the workshop: the glued animal stays on the table, a
// little smaller, the colour panel slides up (ColourPanel), and the child
// paints the cup's parts with a broad round brush (Brush). Every paintable
// part (a clip with more than one child) gets its painting shape `sp` at
// child index 1, masked by the part's outline `maskMc`; the strokes stay
// vectors there, and the cup `tusebox` with its shapes becomes the painted
// animal when the child presses next.
//
// The hint `ts` shows in the first painting step of the app's run until the
// child's first stroke; the game clip keeps `isFirst` for the whole run.
#pragma once

#include <functional>
#include <memory>

#include "Brush.h"
#include "ColourPanel.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Shape.h"

namespace cz {

class WorkshopScene;

class Painting {
public:
    static constexpr double SHRINK = 0.9;  // the cup while it is painted
    static constexpr double RISE = 600;    // the colour panel slides up this far

    Painting(WorkshopScene& scene, std::function<void()> next);

    // 1000 ms after the last piece is glued, with `dd` shown.
    void start();

    // Whether a clip of the cup gets a painting shape.
    static bool paintable(const DisplayObject& part);

    std::shared_ptr<MovieClip> tusebox;  // the cup being painted
    bool isFirst = false;                // the hint is still due
    const Brush& brush() const { return brush_; }
    const ColourPanel& panel() const { return panel_; }

private:
    void hint();
    void hintPicked();
    void paint(MovieClip& part, const Event& e);
    void draw(const Event& e);
    void endStroke();

    WorkshopScene& scene_;
    std::function<void()> next_;
    Brush brush_;
    ColourPanel panel_;
    std::shared_ptr<Shape> nowsp;
    Connection move_, up_;
};

}  // namespace cz
