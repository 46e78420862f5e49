// Draws the display tree through a Canvas.
//
// `render` keeps a picture of the stage and repaints only what changed since
// the last call: an update pass walks the subtrees marked dirty, compares each
// drawn object's device bounds and look with what it drew last time, and
// collects the damaged areas (old and new places); a paint pass then redraws
// the tree clipped to those areas. Subtrees that cannot be seen (off the
// screen, outside their masks) are skipped by both passes, found by bounds
// kept in their own space; a mask bounds the damage and the rasters of all it
// masks. Shapes and text are drawn from rasters (LeafPainter.h), all of them
// under one memory budget (RasterCache.h). `renderFull` draws everything from
// scratch without caches, for screenshots of single symbols and as the
// reference the caches must match.
//
// One renderer keeps one tree's picture; memos it finds on objects that
// another renderer made are started afresh.
#pragma once

#include <memory>
#include <vector>

#include "Canvas.h"
#include "DamageRegion.h"
#include "Fonts.h"
#include "LeafPainter.h"
#include "NodeMemo.h"
#include "RasterCache.h"
#include "RenderStats.h"
#include "engine/display/DisplayObject.h"

namespace cz {

class Stage;

class DisplayRenderer {
public:
    // The raster budget at 1080 x 1920 unless set: it scales with the target's area.
    static constexpr double kBudgetAtDesignSize = 64.0 * 1024 * 1024;

    explicit DisplayRenderer(Fonts fonts);
    ~DisplayRenderer();
    DisplayRenderer(const DisplayRenderer&) = delete;
    DisplayRenderer& operator=(const DisplayRenderer&) = delete;

    void setBackground(Color c) {
        background_ = c;
        fullRepaint_ = true;
    }
    // Installs this renderer's text measure for TextField layout.
    void installTextMeasurer(Canvas& canvas);
    // Bytes all kept rasters may take together; 0 goes back to the default.
    void setRasterBudget(std::size_t bytes) { budgetSet_ = bytes; }

    // Brings `target` (the stage's picture, kept between calls) up to date and
    // returns the device areas that were repainted (empty when nothing changed).
    std::vector<Rect> render(Stage& stage, Canvas& target);
    // Draws `root` and everything below it, with `base` mapping the root's parent
    // space to device pixels; nothing is cached.
    void renderFull(const DisplayObject& root, Canvas& target, const Matrix& base);
    // `renderFull` for a copy into a bitmap (a snapshot of a painted part):
    // a painting this renderer has baked at no less than `enough` of the
    // resolution `base` asks for (a copy shown at half its size needs no more
    // than half) is drawn from its bake, so the copy costs the same whatever
    // the number of strokes; anything else is drawn as `renderFull` draws it.
    void renderCopy(const DisplayObject& root, Canvas& target, const Matrix& base, double enough = 1);

    using Stats = RenderStats;
    // Counts of the last `render`, and of the raster cache over the run.
    const Stats& stats() const { return stats_; }
    const RasterCache::Stats& rasterStats() const { return cache_.stats(); }

private:
    NodeMemo& memo(const DisplayObject& o);
    NodeMemo* kept(const DisplayObject& o) const;
    Rect update(DisplayObject& o, const Matrix& parent, std::uint64_t context, const Rect& clip, double inflate);
    Rect leave(DisplayObject& o, NodeMemo& me);
    void forget(const DisplayObject& o);
    void clearDirtyTree(DisplayObject& o);
    const Rect& localBounds(const DisplayObject& o, NodeMemo& me);
    Rect maskBounds(const DisplayObject& mask) const;
    void paint(const DisplayObject& o, Canvas& c, const Matrix& parent, const Rect& clip, bool cached);
    std::vector<VectorPath> maskPaths(const DisplayObject& mask) const;
    bool paintGlowing(const DisplayObject& o, NodeMemo& me, Canvas& c, const Matrix& parent);
    void watchBitmaps();
    // A group's layer kept from an earlier frame composed again, when the
    // group's subtree still looks as it did then (`look`) and what shows of
    // it (device pixels) lies within what showed; a stale one is dropped.
    bool composeKept(const DisplayObject& o, NodeMemo& me, Canvas& c, std::uint64_t look, const Rect& shows);
    // Ends the group's open layer and keeps it, holding all of the group within `shows`.
    void keepLayer(const DisplayObject& o, NodeMemo& me, Canvas& c, const Rect& shows);

    OwnerToken identity_ = std::make_shared<const int>(0);
    Fonts fonts_;
    Color background_ = Color::fromRgb(0xffffff);
    RasterCache cache_;
    std::size_t budgetSet_ = 0;
    RenderStats stats_;
    LeafPainter leaves_;
    DamageRegion damage_;
    std::vector<std::weak_ptr<DisplayObject>> bitmaps_;  // on the picture
    bool fullRepaint_ = true;
    bool walkAll_ = false;
    int masks_ = 0;  // masks whose clip is in force in the paint pass
    bool copying_ = false;
    double copyEnough_ = 1;
    int width_ = 0, height_ = 0;
    Rect screen_;
    long long frame_ = 0;
    // Maps the tree's root space to device pixels, so that masks (placed by
    // their tree matrices) land where their masked objects do.
    Matrix treeToDevice_;
};

}  // namespace cz
