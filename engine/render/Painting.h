// A child's painting: a shape of many strokes (the brush leaves one path per
// stroke). Drawing every stroke again whenever the shape moves, turns or
// scales would cost in proportion to their number, so its finished strokes
// (every path but the last, which the brush may still be extending) are baked
// into one raster at the resolution and pixel grid of the transform the
// painting was first drawn at: in the shape's own space, not cut to the screen
// or a mask, so that it serves wherever the shape goes. Each stroke is drawn
// into the bake once, when it is finished; the stroke in progress is drawn over
// it as vectors, so the picture is the same as drawing every stroke in order.
//
// At its first transform the bake is exact. Anywhere else it is resampled
// while the shape moves; once the shape rests there, an exact raster is drawn
// from the vectors over a few frames (`refine`, a bounded amount of work each
// frame), and shown when complete. The bake is pinned in the raster cache: it
// would cost far more to make again than to keep.
#pragma once

#include <memory>

#include "NodeMemo.h"
#include "engine/display/Graphics.h"

namespace cz {

class Painting {
public:
    // Shapes with more paths than this are paintings; the library's art has
    // far fewer per shape.
    static constexpr size_t kMinPaths = 32;
    // The largest bake; a larger painting is baked at a lower resolution.
    static constexpr double kMaxBakePixels = 2048.0 * 2048.0;

    static bool suits(const Graphics& g) { return g.paths().size() > kMinPaths; }

    // Bakes the strokes finished since the last call (all of them after a
    // `clear` of the drawing). False when no bake can be kept (the raster
    // budget is spent); the shape is then drawn from its vectors.
    bool bake(const Graphics& g, const Matrix& m, Canvas& like, RasterCache& cache);
    // Whether the bake shows pixel for pixel at `m`.
    bool exactAt(const Matrix& m) const;
    // Whether the bake holds every finished stroke of `g` at no less than
    // `enough` of the resolution `m` draws at.
    bool serves(const Graphics& g, const Matrix& m, double enough = 1) const;
    // The bake at `m` (copied or resampled), then the strokes not in it.
    void draw(Canvas& c, const Matrix& m, const Graphics& g) const;

    // Whether an exact raster made for resting at `m` covers `cut` and holds
    // every finished stroke; `drawExact` shows it with the strokes after them.
    bool exactReady(const Graphics& g, const Matrix& m, const Rect& cut) const;
    void drawExact(Canvas& c, const Matrix& m, const Graphics& g) const;
    // Draws more of the exact raster for resting at `m`, cut to `cut`, while
    // `budget` (an estimate of pixels filled) lasts; true once it is ready.
    bool refine(const Graphics& g, const Matrix& m, const Rect& cut, Canvas& like, RasterCache& cache, double& budget);
    void dropExact() { exact_ = {}; }

    bool queued = false;  // waits in the renderer's list of paintings to refine

private:
    size_t finished(const Graphics& g) const { return g.paths().empty() ? 0 : g.paths().size() - 1; }

    Picture bake_;
    size_t baked_ = 0;  // paths in the bake
    Picture exact_;
    size_t exactPaths_ = 0;
};

}  // namespace cz
