/*
 * Keeps two rasters of a many-stroke shape. `bake` adds newly finished strokes to a lasting one,
 * whose grid is set by the first transform it sees; `draw` copies or resamples that one for other
 * transforms. `refine` fills a second raster for one resting transform, a few paths per call, and
 * `drawExact` may show it once `exactReady` holds. Both ways of drawing add the paths their raster
 * lacks as vectors on top, so stroke order is kept.
 */
#include "Painting.h"

#include <cmath>

#include "DamageRegion.h"
#include "DrawContent.h"

namespace cz {

namespace {

// A path costs this much beyond the pixels it fills (its outline is built
// whatever its size), in the same units as `refine`'s budget.
constexpr double kPathCost = 600;

double frac(double v) { return v - std::floor(v); }
Matrix linearOf(const Matrix& m) { return {m.a, m.b, m.c, m.d, 0, 0}; }

}  // namespace

bool Painting::bake(const Graphics& g, const Matrix& m, Canvas& like, RasterCache& cache) {
    const auto& paths = g.paths();
    size_t n = finished(g);
    // A new generation or fewer finished paths than were baked means the bake holds strokes the
    // drawing no longer has. Pixels can't be taken back out, so both rasters are dropped.
    if (bake_.raster && (bake_.generation != g.generation() || baked_ > n || !bake_.raster->canvas())) {
        bake_ = {};
        exact_ = {};
    }
    // Only a missing raster takes its grid from `m`; later calls at other transforms go on adding
    // to the old grid.
    if (!bake_.raster) {
        bake_.linear = linearOf(m);
        bake_.fx = frac(m.tx);
        bake_.fy = frac(m.ty);
        bake_.generation = g.generation();
        baked_ = 0;
    }
    if (bake_.raster && baked_ == n) return true;

    Matrix toBake{bake_.linear.a, bake_.linear.b, bake_.linear.c, bake_.linear.d, bake_.fx, bake_.fy};
    // `have` and `need` are in the bake's own device space, counted from the whole pixel of its
    // translation, which is why `toBake` carries only the fraction.
    Rect have = bake_.raster ? Rect{double(bake_.ox), double(bake_.oy), double(bake_.w), double(bake_.h)} : Rect{};
    Rect need = have;
    for (size_t k = baked_; k < n; ++k) need = need.united(toBake.transformRect(paths[k].bounds()));
    need = pixelAligned(need);
    if (!bake_.raster || !covers(have, need)) {
        // Spare room on each side lets a drawing grow for a while without a new raster per stroke.
        // A need of 800 by 400 gets 64 + 100 = 164 on each side, so 1128 by 728.
        double room = 64 + std::max(need.width, need.height) / 8;
        Rect r = pixelAligned({need.x - room, need.y - room, need.width + 2 * room, need.height + 2 * room});
        if (r.width * r.height > kMaxBakePixels) {
            // Too large at this resolution: baked anew, smaller, from the first stroke.
            Rect own;
            for (size_t k = 0; k < n; ++k) own = own.united(paths[k].bounds());
            Rect full = linearOf(m).transformRect(own);
            // For a full size of 4094 by 4094 the root is 2048 / 4096 = 0.5, so s = 0.45 and the
            // bake is about 1845 pixels a side. The 0.9 leaves slack for the pixel alignment and
            // the border added below.
            double s = std::sqrt(kMaxBakePixels / std::max(1.0, (full.width + 2) * (full.height + 2))) * 0.9;
            bake_ = {};
            exact_ = {};
            bake_.linear = {m.a * s, m.b * s, m.c * s, m.d * s, 0, 0};
            bake_.generation = g.generation();
            baked_ = 0;
            r = pixelAligned(bake_.linear.transformRect(own));
            r = {r.x - 1, r.y - 1, r.width + 2, r.height + 2};
        }
        auto raster = cache.make(like, int(r.width), int(r.height), RasterCache::Kind::Pinned);
        // Without room for a larger bake the old one still serves: strokes
        // past it are drawn as vectors.
        if (!raster) return bake_.raster != nullptr;
        // Strokes already baked are copied, not drawn again: an old ox of -10 and a new r.x of -74
        // put them at x = 64. After a change of scale there is no old raster and baked_ is 0, so
        // the loop below draws them all.
        if (bake_.raster) raster->canvas()->drawCanvas(*bake_.raster->canvas(), bake_.ox - r.x, bake_.oy - r.y);
        bake_.raster = std::move(raster);
        bake_.ox = int(r.x);
        bake_.oy = int(r.y);
        bake_.w = int(r.width);
        bake_.h = int(r.height);
    }
    Canvas& into = *bake_.raster->canvas();
    // Must follow the update of ox and oy, which grid() uses to map the shape onto the raster.
    into.setTransform(bake_.grid());
    for (size_t k = baked_; k < n; ++k) into.drawPath(paths[k]);
    baked_ = n;
    cache.use(*bake_.raster);
    return true;
}

bool Painting::exactAt(const Matrix& m) const { return bake_.onGridOf(m); }

bool Painting::serves(const Graphics& g, const Matrix& m, double enough) const {
    // With `enough` at 0.5, a bake at scale 1 still serves a transform of scale 2; at 1 it does
    // not. The 1e-9 absorbs rounding when the scales are equal.
    return bake_.raster && bake_.raster->canvas() && bake_.generation == g.generation() && baked_ == finished(g) &&
           bake_.linear.maxScale() >= m.maxScale() * enough * (1 - 1e-9);
}

void Painting::draw(Canvas& c, const Matrix& m, const Graphics& g) const {
    // Needs a bake whose canvas is still there, so call it only after `bake` or `serves` returned
    // true.
    const Canvas& pixels = *bake_.raster->canvas();
    if (exactAt(m)) {
        Rect at = bake_.placedFor(m);
        c.drawCanvas(pixels, at.x, at.y);
    } else {
        // Takes bake pixels back to the shape's own space, then through `m` to the device; a bake
        // made at 0.45 of the scale is enlarged by about 2.2.
        c.setTransform(bake_.grid().inverted().concat(m));
        c.drawCanvasTransformed(pixels, true);
    }
    drawPaths(c, m, g, baked_, g.paths().size());
}

bool Painting::exactReady(const Graphics& g, const Matrix& m, const Rect& cut) const {
    // The path count must match, so a half-filled raster is not shown, and a newly finished stroke
    // makes it unready until `refine` adds it.
    return exact_.onGridOf(m) && exact_.generation == g.generation() && exactPaths_ == finished(g) &&
           covers(exact_.placedFor(m), cut);
}

void Painting::drawExact(Canvas& c, const Matrix& m, const Graphics& g) const {
    Rect at = exact_.placedFor(m);
    c.drawCanvas(*exact_.raster->canvas(), at.x, at.y);
    drawPaths(c, m, g, exactPaths_, g.paths().size());
}

bool Painting::refine(const Graphics& g, const Matrix& m, const Rect& cut, Canvas& like, RasterCache& cache,
                      double& budget) {
    const auto& paths = g.paths();
    size_t n = finished(g);
    // More finished strokes alone don't discard the raster, as they can be drawn on top; a
    // different grid, drawing or uncovered cut can't be mended that way.
    if (exact_.raster && (!exact_.onGridOf(m) || exact_.generation != g.generation() || exactPaths_ > n ||
                          !covers(exact_.placedFor(m), cut)))
        exact_ = {};
    if (!exact_.raster) {
        Rect r = pixelAligned(cut);
        auto raster = cache.make(like, int(r.width), int(r.height));
        if (!raster) return false;
        exact_ = Picture::at(std::move(raster), m, r);
        exact_.generation = g.generation();
        exactPaths_ = 0;
    }
    cache.use(*exact_.raster);
    Canvas& into = *exact_.raster->canvas();
    into.setTransform(exact_.grid());
    // The budget is tested before each path, so the last one may overrun it: with 1000 left, a
    // path filling 50 by 20 costs 1600 and leaves -600. Any positive budget therefore makes
    // progress. The caller sees what is left through the reference.
    for (; exactPaths_ < n && budget > 0; ++exactPaths_) {
        Rect area = m.transformRect(paths[exactPaths_].bounds()).intersected(cut);
        into.drawPath(paths[exactPaths_]);
        budget -= area.width * area.height + kPathCost;
    }
    return exactPaths_ == n;
}

}  // namespace cz
