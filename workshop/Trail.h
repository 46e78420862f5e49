// The trail the scissors leave on a cut part: filled black circles of radius
// 15 in the line's mask `maskSp`, in cut-part space. The mask is never shown;
// it masks the line's cut band, which erases the sheet where the trail went.
// A stroke faster than one circle per 30 units is filled in with evenly spaced
// circles back to the previous one, so the slit is always closed.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/Shape.h"

namespace cz {

class Trail {
public:
    static constexpr double RADIUS = 15;
    static constexpr double GAP = 30;

    // The circles that a new point `q` adds after the previous circle `r`:
    // q, then, when r lies more than GAP away, k = ceil(d / GAP) more at
    // q + (i / k)(r - q) for i = 1..k.
    static std::vector<Point> circlesTo(std::optional<Point> r, Point q);

    // A new empty mask for the next line; the previous circle is kept, so the
    // new line's first circle joins the last one of the line before.
    const std::shared_ptr<Shape>& newMask();
    // Adds the circles for `q` (cut-part space) to the current mask.
    void add(Point q);
    // Forgets the previous circle, when a part is chosen.
    void clearPrevious() { preCircleP.reset(); }

    std::shared_ptr<Shape> maskSp;
    std::optional<Point> preCircleP;
};

}  // namespace cz
