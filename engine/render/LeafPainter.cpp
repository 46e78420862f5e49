#include "LeafPainter.h"

#include <algorithm>
#include <cmath>

#include "DrawContent.h"
#include "Painting.h"

namespace cz {

namespace {

size_t commandsIn(const Graphics& g, size_t paths) {
    size_t n = 0;
    for (size_t k = 0; k < paths && k < g.paths().size(); ++k) n += g.paths()[k].commands.size();
    return n;
}

Matrix linearOf(const Matrix& m) { return {m.a, m.b, m.c, m.d, 0, 0}; }

// How far, in device pixels, content drawn at `linear` lands from where `m`
// puts it, over the corners of its own-space bounds (an affine difference is
// largest at one of them); shown at the nearest whole pixel, it is off by up
// to half a pixel more.
double offBy(const Matrix& linear, const Matrix& m, const Rect& local) {
    Matrix d{linear.a - m.a, linear.b - m.b, linear.c - m.c, linear.d - m.d, 0, 0};
    double worst = 0;
    for (Point k : {Point{local.x, local.y}, Point{local.right(), local.y}, Point{local.x, local.bottom()},
                    Point{local.right(), local.bottom()}}) {
        Point e = d.apply(k);
        worst = std::max({worst, std::abs(e.x), std::abs(e.y)});
    }
    return worst;
}

}  // namespace

Rect LeafPainter::cutOf(const Rect& bounds) const {
    Rect s{screen_.x - kScreenMargin, screen_.y - kScreenMargin, screen_.width + 2 * kScreenMargin,
           screen_.height + 2 * kScreenMargin};
    return pixelAligned(bounds.intersected(s));
}

Picture* LeafPainter::findExact(const DisplayObject& o, NodeMemo& me, const Rect& cut, size_t held) {
    const Graphics* g = graphicsOf(o);
    const Matrix& m = me.matrix;
    for (Picture& p : me.pictures) {
        if (!p.onGridOf(m) || !covers(p.placedFor(m), cut)) continue;
        if (p.version == o.contentVersion()) return &p;
        // A drawing that only grew since, its pictured paths as they were:
        // the paths finished since are drawn onto the picture whole.
        if (g && p.generation == g->generation() && p.paths <= held && commandsIn(*g, p.paths) == p.commands) {
            drawPaths(*p.raster->canvas(), p.grid(), *g, p.paths, held);
            p.version = o.contentVersion();
            p.paths = held;
            p.commands = commandsIn(*g, held);
            return &p;
        }
    }
    return nullptr;
}

Picture* LeafPainter::findNear(const DisplayObject& o, NodeMemo& me, const Rect& local, const Rect& cut,
                               bool& covered) {
    Picture* best = nullptr;
    double bestOff = kPoseTolerance;
    for (Picture& p : me.pictures) {
        if (p.version != o.contentVersion()) continue;
        double off = offBy(p.linear, me.matrix, local);
        if (off <= bestOff) {
            bestOff = off;
            best = &p;
        }
    }
    // Shown a little off its place, a whole picture still holds all there is;
    // one cut by the screen or a mask may lack what now comes into view.
    covered = best && (best->whole || covers(best->placedFor(me.matrix), cut));
    return best;
}

Picture* LeafPainter::make(const DisplayObject& o, Canvas& like, NodeMemo& me, const Rect& area, bool whole,
                           RasterCache::Kind kind, size_t held) {
    if (area.isEmpty() || area.width * area.height > kMaxRasterPixels) return nullptr;
    auto raster = cache_.make(like, int(area.width), int(area.height), kind);
    if (!raster) return nullptr;
    Picture p = Picture::at(std::move(raster), me.matrix, area);
    p.whole = whole;
    p.version = o.contentVersion();
    if (const Graphics* g = graphicsOf(o)) {
        p.generation = g->generation();
        p.paths = held;
        p.commands = commandsIn(*g, held);
        drawPaths(*p.raster->canvas(), p.grid(), *g, 0, held);
    } else {
        drawContent(o, *p.raster->canvas(), p.grid(), fonts_);
    }
    ++stats_.rasterised;
    me.pictures.insert(me.pictures.begin(), std::move(p));
    if (me.pictures.size() > kPicturesKept) me.pictures.pop_back();
    return &me.pictures.front();
}

void LeafPainter::show(const DisplayObject& o, Canvas& c, NodeMemo& me, Picture& p, const Rect& bounds) {
    Rect at = p.placedFor(me.matrix);
    cache_.use(*p.raster);
    const Graphics* g = graphicsOf(o);
    size_t n = g ? g->paths().size() : 0;
    drawAsOnePiece(c, masked_ && p.paths < n, bounds, [&] {
        c.drawCanvas(*p.raster->canvas(), at.x, at.y);
        if (g) drawPaths(c, me.matrix, *g, p.paths, n);
    });
    auto it = me.pictures.begin() + (&p - me.pictures.data());
    std::rotate(me.pictures.begin(), it, it + 1);  // most recently used first
}

void LeafPainter::drawDirect(const DisplayObject& o, Canvas& c, const Matrix& m, const Rect& bounds) {
    const Graphics* g = graphicsOf(o);
    drawAsOnePiece(c, masked_ && g && drawnInSeveralParts(*g), bounds, [&] { drawContent(o, c, m, fonts_); });
}

void LeafPainter::paint(const DisplayObject& o, Canvas& c, NodeMemo& me, const Rect& bounds, const Rect& local,
                        bool masked) {
    Rect cut = cutOf(bounds);
    if (cut.isEmpty()) return;
    masked_ = masked;
    const Graphics* g = graphicsOf(o);
    if (g && Painting::suits(*g)) return paintPainting(o, *g, c, me, cut);
    me.painting.reset();
    if (me.plainVersion != o.contentVersion()) {
        me.plainVersion = o.contentVersion();
        me.plain = g && plainRectangles(*g, Matrix{});
    }
    if (me.plain && me.matrix.b == 0 && me.matrix.c == 0) {
        me.pictures.clear();
        return drawDirect(o, c, me.matrix, cut);
    }
    // Pictures whose pixels the cache took back are of no more use.
    std::erase_if(me.pictures, [](const Picture& p) { return !p.raster->canvas(); });
    bool still = !moving(me) || me.settle;
    me.settle = false;
    me.inexact = false;
    // While a brush may still be extending the last path, pictures hold the
    // paths before it and it is drawn over them whole: a picture that took
    // each new segment on top of the last would darken the stroke's soft
    // edges at every joint.
    size_t held = !g ? 0 : g->paths().size() - (me.grew >= frame_ - 1 && !g->empty() ? 1 : 0);
    if (Picture* p = findExact(o, me, cut, held)) {
        ++stats_.reused;
        return show(o, c, me, *p, cut);
    }
    bool growing =
        g && (me.grew == frame_ || std::any_of(me.pictures.begin(), me.pictures.end(), [&](const Picture& p) {
                  return p.generation == g->generation() && p.commands < g->commandCount();
              }));
    std::erase_if(me.pictures, [&](const Picture& p) { return p.version != o.contentVersion(); });
    // Whether the picture can hold all of the content: the bounds are cut by
    // neither the screen nor a mask.
    Rect content = pixelAligned(me.matrix.transformRect(local));
    auto holds = [&](const Rect& area) { return covers(area, content); };
    if (still && (me.changed != frame_ || growing)) {
        // A drawing that keeps growing (a brush) gets room to grow into.
        double room = growing ? 160 : 2;
        Rect area = cutOf({cut.x - room, cut.y - room, cut.width + 2 * room, cut.height + 2 * room});
        if (Picture* p = make(o, c, me, area, holds(area), RasterCache::Kind::Kept, held))
            return show(o, c, me, *p, cut);
    } else if (!still) {
        bool covered = false;
        Picture* near = findNear(o, me, local, cut, covered);
        if (near && covered) {
            ++stats_.reused;
            ++stats_.inexact;
            me.inexact = true;
            inexact_.push_back(o.weak_from_this());
            return show(o, c, me, *near, cut);
        }
        // Moving, a shape no larger than a share of the screen is pictured whole
        // (as far as its masks show it), not as much of it as is on the screen:
        // sliding into view it needs all of it. A picture near its transform
        // that does not reach far enough gives way to a whole one once all of
        // it is in view, and the shape is drawn from its vectors until then.
        Rect around = pixelAligned({bounds.x - 2, bounds.y - 2, bounds.width + 4, bounds.height + 4});
        bool small = around.width * around.height <= kMovingWholePixels;
        Rect area = small ? around : cutOf(around);
        if (near ? holds(area) : seen(o, me, local)) {
            if (near) me.pictures.erase(me.pictures.begin() + (near - me.pictures.data()));
            if (Picture* p = make(o, c, me, area, holds(area), RasterCache::Kind::Speculative, held))
                return show(o, c, me, *p, cut);
        }
    }
    // Drawn from its vectors: a pose to remember, in case it comes back.
    Pose pose{linearOf(me.matrix), o.contentVersion()};
    if (!me.ghosts.empty() && me.ghosts.back().version != pose.version) me.ghosts.clear();
    if (!seen(o, me, local)) {
        me.ghosts.push_back(pose);
        if (me.ghosts.size() > kGhostsKept) me.ghosts.erase(me.ghosts.begin());
    }
    ++stats_.direct;
    drawDirect(o, c, me.matrix, cut);
}

bool LeafPainter::seen(const DisplayObject& o, const NodeMemo& me, const Rect& local) const {
    return std::any_of(me.ghosts.begin(), me.ghosts.end(), [&](const Pose& k) {
        return k.version == o.contentVersion() && offBy(k.linear, me.matrix, local) <= kPoseTolerance;
    });
}

void LeafPainter::paintPainting(const DisplayObject& o, const Graphics& g, Canvas& c, NodeMemo& me, const Rect& cut) {
    me.pictures.clear();
    if (!me.painting) me.painting = std::make_unique<Painting>();
    Painting& painting = *me.painting;
    const Matrix& m = me.matrix;
    bool still = !moving(me) || me.settle;
    me.settle = false;
    me.inexact = false;
    if (!painting.bake(g, m, c, cache_)) {
        ++stats_.direct;
        return drawDirect(o, c, m, cut);
    }
    auto draw = [&](auto&& how) { drawAsOnePiece(c, masked_, cut, how); };
    if (painting.exactAt(m)) return draw([&] { painting.draw(c, m, g); });
    if (still && painting.exactReady(g, m, cut)) return draw([&] { painting.drawExact(c, m, g); });
    draw([&] { painting.draw(c, m, g); });
    ++stats_.inexact;
    if (!still) {
        me.inexact = true;
        inexact_.push_back(o.weak_from_this());
    } else if (!painting.queued) {
        painting.queued = true;
        refining_.push_back(o.weak_from_this());
    }
}

void LeafPainter::settle(DamageRegion& damage, Canvas& like) {
    auto last = std::move(inexact_);
    inexact_.clear();
    for (auto& w : last) {
        auto o = w.lock();
        NodeMemo* me = o ? NodeMemo::of(*o, owner_) : nullptr;
        if (!me || !me->inexact || !me->drawn || me->lastMove == frame_) continue;
        damage.add(me->drawnBounds);
        me->settle = true;
    }
    double budget = kRefineBudget;
    auto waiting = std::move(refining_);
    refining_.clear();
    for (auto& w : waiting) {
        auto o = w.lock();
        NodeMemo* me = o ? NodeMemo::of(*o, owner_) : nullptr;
        const Graphics* g = o ? graphicsOf(*o) : nullptr;
        if (!me || !me->painting || !g) continue;
        Painting& painting = *me->painting;
        Rect cut = cutOf(me->drawnBounds);
        if (!me->drawn || me->lastMove == frame_ || cut.isEmpty()) {
            painting.dropExact();
            painting.queued = false;
            continue;
        }
        if (budget > 0 && painting.refine(*g, me->matrix, cut, like, cache_, budget)) {
            damage.add(me->drawnBounds);
            painting.queued = false;
            ++stats_.refined;
        } else {
            refining_.push_back(w);
        }
    }
}

}  // namespace cz
