// Draws the display tree through a Canvas.
//
// `render` keeps a picture of the stage and repaints only what changed since
// the last call: an update pass walks the subtrees marked dirty, compares each
// drawn object's device bounds and look with what it drew last time, and
// collects the damaged areas (old and new places); a paint pass then redraws
// the tree clipped to those areas. Shapes and text are kept as rasters at their
// device scale and blitted while only their position changes; a shape whose
// drawing only grew (a brush stroke appended) has just the new segments drawn
// onto its raster. `renderFull` draws everything from scratch without caches,
// for screenshots of single symbols and as the reference the caches must match.
#pragma once

#include <memory>
#include <vector>

#include "Canvas.h"
#include "Fonts.h"
#include "engine/display/DisplayObject.h"

namespace cz {

class Stage;

class DisplayRenderer {
public:
    explicit DisplayRenderer(Fonts fonts);

    void setBackground(Color c) {
        background_ = c;
        fullRepaint_ = true;
    }
    // Installs this renderer's text measure for TextField layout.
    void installTextMeasurer(Canvas& canvas);

    // Brings `target` (the stage's picture, kept between calls) up to date and
    // returns the device areas that were repainted (empty when nothing changed).
    std::vector<Rect> render(Stage& stage, Canvas& target);
    // Draws `root` and everything below it, with `base` mapping the root's parent
    // space to device pixels; nothing is cached.
    void renderFull(const DisplayObject& root, Canvas& target, const Matrix& base);

    // Statistics of the last `render`, for benchmarks.
    struct Stats {
        size_t walked = 0, painted = 0, rasterised = 0, appended = 0, reused = 0;
        double damagedArea = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct Memo;
    Memo& memo(const DisplayObject& o);
    Rect update(DisplayObject& o, const Matrix& parent, std::uint64_t context, double inflate);
    void damage(const Rect& r);
    void paint(const DisplayObject& o, Canvas& c, const Matrix& parent, const Rect& clip, bool cached);
    void paintLeaf(const DisplayObject& o, Canvas& c, const Matrix& m, bool cached);
    void drawLeafDirect(const DisplayObject& o, Canvas& c, const Matrix& m);
    void paintCachedShape(const DisplayObject& o, Canvas& c, const Matrix& m, Memo& memo);
    void paintPose(const DisplayObject& o, Canvas& c, const Matrix& m, Memo& memo, const Rect& onScreen);
    TextStyle textStyle(const class TextField& t) const;
    std::vector<VectorPath> maskPaths(const DisplayObject& mask) const;

    Fonts fonts_;
    Color background_ = Color::fromRgb(0xffffff);
    std::vector<Rect> damage_;
    bool fullRepaint_ = true;
    bool walkAll_ = false;
    int width_ = 0, height_ = 0;
    long long frame_ = 0;
    Rect screen_{0, 0, 1e6, 1e6};  // the target's device rectangle during `render`
    // Maps the tree's root space to device pixels while `renderFull` runs, so
    // that masks (placed by their tree matrices) land where their masked objects do.
    Matrix treeToDevice_;
    Stats stats_;
};

}  // namespace cz
