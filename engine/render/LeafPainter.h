// Draws one object's own content (a shape's or sprite's vector drawing, a text
// field) for the incremental renderer, from rasters kept in the object's memo
// wherever that is as good as drawing it:
//
// - At rest, from a picture made at its exact transform and sub-pixel offset,
//   cut to what can come on screen (and its masks). The frame its look changes
//   it is drawn from its vectors: a picture pays only once it is shown again
//   unchanged (a neighbour's repaint), and transient looks cost no memory. A
//   drawing that only grew (a brush) gets the paths finished since drawn onto
//   its picture; the path the brush is extending is drawn over it whole.
// - While its transform changes frame after frame, from the kept picture
//   nearest its transform when that one puts no point of it more than
//   `kPoseTolerance` pixels off, shown at the nearest whole pixel (half a pixel
//   more at most); an idle loop soon finds every pose it returns to. A pose that has not been seen before is
//   drawn from its vectors and only remembered; it gets a picture once the
//   object comes back to it, so motion that never repeats (a turning sunburst)
//   costs no memory. One still frame after being drawn near its transform, the
//   object is drawn exact again (`settle`).
// - A painting (see Painting.h) from its bake.
//
// Every picture comes from the one RasterCache; one the cache freed is made
// again when needed.
#pragma once

#include <memory>
#include <vector>

#include "DamageRegion.h"
#include "Fonts.h"
#include "NodeMemo.h"
#include "RenderStats.h"
#include "engine/display/Graphics.h"

namespace cz {

class LeafPainter {
public:
    static constexpr double kPoseTolerance = 1.0;  // device pixels
    // How far a picture shown at the nearest whole pixel lands off, at the most.
    static constexpr double kShownOffAtMost = kPoseTolerance + 0.5;
    static constexpr size_t kPicturesKept = 48;  // per object
    static constexpr size_t kGhostsKept = 192;   // per object
    // Rasters are cut to the screen grown by this much, in device pixels.
    static constexpr double kScreenMargin = 64;
    static constexpr double kMaxRasterPixels = 2048.0 * 2048.0;
    // A moving shape up to this size is pictured whole, on the screen or not.
    static constexpr double kMovingWholePixels = 512.0 * 512.0;
    // Work on exact pictures of resting paintings, per frame (pixels filled).
    static constexpr double kRefineBudget = 1.5e6;

    // `owner` is the token of the renderer whose memos this painter reads.
    LeafPainter(OwnerToken owner, RasterCache& cache, const Fonts& fonts, RenderStats& stats)
        : owner_(std::move(owner)), cache_(cache), fonts_(fonts), stats_(stats) {}

    void beginFrame(long long frame, const Rect& screen) {
        frame_ = frame;
        screen_ = screen;
    }

    // Draws the content of `o` at its memo's matrix, inside `bounds` (its
    // device bounds, cut to its clip); `local` bounds it in its own space.
    // `masked`: a mask's clip is in force, which what is drawn in several
    // parts meets as one piece (drawAsOnePiece).
    void paint(const DisplayObject& o, Canvas& c, NodeMemo& me, const Rect& bounds, const Rect& local, bool masked);

    // Before a frame's paint: objects drawn near their transform last frame that
    // did not move since are damaged, to be drawn exact; resting paintings get
    // more of their exact pictures drawn, and those completed are damaged.
    void settle(DamageRegion& damage, Canvas& like);

private:
    bool moving(const NodeMemo& me) const { return me.lastMove == frame_ && me.moveBefore == frame_ - 1; }
    Rect cutOf(const Rect& bounds) const;
    // A picture at the exact transform; `held`: how many paths it should
    // hold (the rest drawn over it).
    Picture* findExact(const DisplayObject& o, NodeMemo& me, const Rect& cut, size_t held);
    // Whether the object was drawn at about this pose before.
    bool seen(const DisplayObject& o, const NodeMemo& me, const Rect& local) const;
    Picture* findNear(const DisplayObject& o, NodeMemo& me, const Rect& local, const Rect& cut, bool& covered);
    Picture* make(const DisplayObject& o, Canvas& like, NodeMemo& me, const Rect& area, bool whole,
                  RasterCache::Kind kind, size_t held);
    // The picture, then the paths it does not hold.
    void show(const DisplayObject& o, Canvas& c, NodeMemo& me, Picture& p, const Rect& bounds);
    void drawDirect(const DisplayObject& o, Canvas& c, const Matrix& m, const Rect& bounds);
    void paintPainting(const DisplayObject& o, const Graphics& g, Canvas& c, NodeMemo& me, const Rect& cut);

    OwnerToken owner_;
    RasterCache& cache_;
    const Fonts& fonts_;
    RenderStats& stats_;
    long long frame_ = 0;
    Rect screen_;
    bool masked_ = false;
    std::vector<std::weak_ptr<const DisplayObject>> inexact_, refining_;
};

}  // namespace cz
