// The areas of a frame to repaint. Rectangles come in one by one (old and new
// places of what changed) and are kept as at most `kMaxRects` whole-pixel
// rectangles inside the screen that neither overlap nor touch: one that meets
// another is joined to it, and past the limit the two whose union wastes the
// least area are joined. Once the rectangles cover more than `kFullShare` of
// the screen, the whole screen is one rectangle: one pass is cheaper then.
// Each `add` costs a scan of the kept rectangles, so thousands of changed
// objects cost thousands of short scans.
#pragma once

#include <vector>

#include "engine/display/Geometry.h"

namespace cz {

class DamageRegion {
public:
    static constexpr size_t kMaxRects = 12;
    static constexpr double kFullShare = 0.6;

    void setScreen(const Rect& screen) { screen_ = screen; }
    void add(const Rect& r);
    void addScreen() { full_ = true; }
    bool empty() const { return !full_ && rects_.empty(); }
    // Whether the region meets `r` somewhere, and whether it holds all of it.
    bool meets(const Rect& r) const;
    bool covers(const Rect& r) const;
    // The rectangles to repaint; the region is empty afterwards.
    std::vector<Rect> take();

private:
    void join(size_t into, const Rect& r);

    Rect screen_;
    std::vector<Rect> rects_;
    double area_ = 0;
    bool full_ = false;
};

// `r` grown outward to whole pixels.
Rect pixelAligned(const Rect& r);

}  // namespace cz
