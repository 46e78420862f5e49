/*
 * Unites the transformed boxes of a shape's paths, starting from a default Rect.
 */
#include "Shape.h"

namespace cz {

Rect pathsBoundsIn(const Graphics& g, const Matrix& m) {
    Rect r;
    for (auto& p : g.paths()) r = r.united(m.transformRect(p.bounds()));
    return r;
}

Rect Shape::boundsIn(const Matrix& m) const { return pathsBoundsIn(graphics_, m); }

}  // namespace cz
