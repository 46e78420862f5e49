// What the incremental renderer keeps on each display object between frames.
// It lives on the object (DisplayObject::setRenderMemo) and belongs to the one
// renderer that made it; another renderer meeting it starts afresh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RasterCache.h"
#include "engine/display/DisplayObject.h"

namespace cz {

class Painting;

// A raster of an object's content drawn at some transform: its linear part and
// the fraction of its translation. Its pixels sit at (ox, oy) from the whole
// pixel of the translation it is shown at.
struct Picture {
    // `raster` holding what `m` draws of `area` (device pixels).
    static Picture at(std::unique_ptr<RasterCache::Raster> raster, const Matrix& m, const Rect& area);
    // Maps the object's own space to the picture's pixels.
    Matrix grid() const { return {linear.a, linear.b, linear.c, linear.d, fx - ox, fy - oy}; }
    // Whether shown for `m` it is pixel for pixel what `m` draws.
    bool onGridOf(const Matrix& m) const;
    // Where it goes when shown for `m`: its offset from the whole pixel nearest
    // to where its own translation would put it.
    Rect placedFor(const Matrix& m) const;

    std::unique_ptr<RasterCache::Raster> raster;
    Matrix linear{0, 0, 0, 0, 0, 0};
    double fx = 0, fy = 0;
    int ox = 0, oy = 0, w = 0, h = 0;
    bool whole = false;         // holds all of the content, cut by neither screen nor mask
    std::uint64_t version = 0;  // the content version it shows
    // How much of a growing drawing it holds: its first `paths` paths, of
    // `commands` commands in all.
    std::uint64_t generation = 0;
    size_t paths = 0, commands = 0;
};

// Whether `outer` holds all of `inner`.
bool covers(const Rect& outer, const Rect& inner);

// The linear part of a transform an object was drawn at while moving, without
// a picture kept.
struct Pose {
    Matrix linear;
    std::uint64_t version;
};

// Which renderer a memo belongs to: a token only that renderer holds. A memo
// keeps its renderer's token block alive, so a renderer made later never
// mistakes another's memos for its own.
using OwnerToken = std::shared_ptr<const int>;

struct NodeMemo : DisplayObject::RenderMemo {
    std::weak_ptr<const int> owner;
    bool ownedBy(const OwnerToken& t) const { return !owner.owner_before(t) && !t.owner_before(owner); }
    // The memo on `o` if the renderer holding `t` made it, or null.
    static NodeMemo* of(const DisplayObject& o, const OwnerToken& t);

    // The last update: on the picture, where (device bounds, inherited from
    // RenderMemo: cut to the clip), at which device matrix, in which enclosing
    // groups and masks (context) and under which clip (screen and masks).
    bool drawn = false;
    Matrix matrix;
    Rect clip;
    std::uint64_t context = 0, sig = 0;
    std::uint64_t own = 0;  // a leaf's look without its groups: what its picture shows
    Rect ownBounds;         // a container's own drawing, device
    // Frames in which the device matrix last changed, and the leaf's own look
    // (transform, content, clip: anything but a drawing's growth).
    long long lastMove = -10, moveBefore = -10, changed = -10;
    long long grew = -10;  // the frame a drawing last only grew
    // What the update saw of a growing drawing.
    std::uint64_t generation = 0;
    size_t commands = 0;

    // Bounds in the object's own space of everything it and its children draw,
    // known since `localFrame` while the subtree is unchanged; for a leaf, of
    // its content as of `localVersion`.
    Rect local;
    long long localFrame = -1;
    std::uint64_t localVersion = 0;

    // Rasters of the object's own content, most recently used first.
    std::vector<Picture> pictures;
    std::vector<Pose> ghosts;  // oldest first, bounded
    bool inexact = false;      // last drawn from a picture near its transform
    bool settle = false;       // to be drawn at its exact transform
    std::unique_ptr<Painting> painting;
    // A glowing object as drawn with its glow, at `glowArea` (device pixels),
    // while its subtree looks as `glowLook` says.
    std::unique_ptr<Canvas> glow;
    Rect glowArea;
    std::uint64_t glowLook = 0;
    // A group's layer as it was last composed whole, its corner at
    // `layerBox` (device pixels), holding all of the group within
    // `layerShows`: it serves any repaint while the group's subtree looks as
    // `layerLook` says (as it did when last painted), whatever the group's
    // alpha.
    std::unique_ptr<RasterCache::Raster> layer;
    Rect layerBox, layerShows;
    std::uint64_t layerLook = 0;
    // A bitmap on the picture: in the renderer's list of them, showing the
    // pixels of that version.
    bool watched = false;
    std::uint64_t pixels = 0;
    // Whether the content of `plainVersion` is plain rectangles (DrawContent.h).
    std::uint64_t plainVersion = 0;
    bool plain = false;

    NodeMemo();
    ~NodeMemo() override;
};

}  // namespace cz
