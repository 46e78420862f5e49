/*
 * Ties kept rasters to the device pixel grid, so that a later transform can be checked for an
 * exact match and the pixels placed, and finds the memo one renderer left on an object.
 */
#include "NodeMemo.h"

#include "Painting.h"

#include <cmath>

namespace cz {

Picture Picture::at(std::unique_ptr<RasterCache::Raster> raster, const Matrix& m, const Rect& area) {
    Picture p;
    p.raster = std::move(raster);
    p.linear = {m.a, m.b, m.c, m.d, 0, 0};
    // With m.tx = 10.25 and area.x = 7, fx is 0.25 and ox is -3; placedFor the same matrix gives
    // round(10.25 - 0.25) - 3 = 7 again.
    p.fx = m.tx - std::floor(m.tx);
    p.fy = m.ty - std::floor(m.ty);
    p.ox = int(area.x - std::floor(m.tx));
    p.oy = int(area.y - std::floor(m.ty));
    p.w = int(area.width);
    p.h = int(area.height);
    return p;
}

bool Picture::onGridOf(const Matrix& m) const {
    return raster && raster->canvas() && linear == Matrix{m.a, m.b, m.c, m.d, 0, 0} &&
           std::abs(fx - (m.tx - std::floor(m.tx))) < 1e-9 && std::abs(fy - (m.ty - std::floor(m.ty))) < 1e-9;
}

Rect Picture::placedFor(const Matrix& m) const {
    return {std::round(m.tx - fx) + ox, std::round(m.ty - fy) + oy, double(w), double(h)};
}

bool covers(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

NodeMemo* NodeMemo::of(const DisplayObject& o, const OwnerToken& t) {
    auto* m = dynamic_cast<NodeMemo*>(o.renderMemo());
    return m && m->ownedBy(t) ? m : nullptr;
}

// Defined here because the unique_ptr to Painting needs the complete type, which the header only
// declares.
NodeMemo::NodeMemo() = default;
NodeMemo::~NodeMemo() = default;

}  // namespace cz
