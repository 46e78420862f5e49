#include "DisplayRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "AppendedPaths.h"
#include "DrawContent.h"
#include "NodeMemo.h"
#include "Painting.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

namespace cz {

namespace {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
std::uint64_t mix(std::uint64_t h, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return mix(h, bits);
}
std::uint64_t mix(std::uint64_t h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mix(h, v);
    return h;
}
std::uint64_t mix(std::uint64_t h, const Rect& r) {
    for (double v : {r.x, r.y, r.width, r.height}) h = mix(h, v);
    return h;
}

// Shapes with more paths than this bound their damage by their own-space box
// transformed (kept), not path by path (a painting's thousands of strokes).
constexpr size_t kPathsBoundedOneByOne = 16;

Rect grow(const Rect& r, double dx, double dy) {
    if (r.isEmpty()) return r;
    return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

bool shown(const DisplayObject& o) { return o.visible() && !o.isMask() && o.alpha() > 0; }

bool isGroup(const DisplayObject& o) {
    return o.alpha() < 1 || o.blendMode() != BlendMode::Normal || !o.filters().empty();
}

GlowStyle glowOf(const GlowFilter& f, const Matrix& m) {
    GlowStyle g;
    g.color = Color::fromRgb(f.color, f.alpha);
    g.blurX = f.blurX * m.maxScale();
    g.blurY = f.blurY * m.maxScale();
    g.strength = f.strength;
    return g;
}

Point glowReach(const DisplayObject& o, const Matrix& m) {
    Point r{0, 0};
    for (auto& f : o.filters()) {
        Point p = glowOf(f, m).reach();
        r = {std::max(r.x, p.x), std::max(r.y, p.y)};
    }
    return r;
}

VectorPath transformed(const VectorPath& p, const Matrix& m) {
    VectorPath out;
    out.evenOdd = p.evenOdd;
    out.fill = Paint::solid({0, 0, 0, 1});
    out.commands = p.commands;
    for (auto& c : out.commands)
        for (auto& pt : c.p) pt = m.apply(pt);
    return out;
}

// Total drawing version of a subtree, for masks: any change of a mask shows.
// The object's glow filters, as they change what it draws.
std::uint64_t mixFilters(std::uint64_t h, const DisplayObject& o) {
    for (auto& f : o.filters()) h = mix(mix(mix(h, f.blurX), f.blurY), mix(f.strength, double(f.color) + f.alpha));
    return h;
}

std::uint64_t subtreeLook(const DisplayObject& o) {
    std::uint64_t h = mix(o.contentVersion(), o.matrix());
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (auto& k : c->children()) h = mix(h, subtreeLook(*k));
    return h;
}

std::uint64_t contentLook(const DisplayObject& o) {
    std::uint64_t v = o.contentVersion();
    if (auto* b = dynamic_cast<const Bitmap*>(&o); b && b->bitmapData()) v = mix(v, b->bitmapData()->version());
    return v;
}

std::uint64_t pictureLook(const DisplayObject& o);

// Everything of a subtree that shows in a picture of it but its own place and
// alpha: what a group's layer holds.
std::uint64_t innerLook(const DisplayObject& o) {
    std::uint64_t h = mix(contentLook(o), std::uint64_t(o.blendMode()));
    h = mix(h, std::uint64_t(o.visible()) | std::uint64_t(o.isMask()) << 1);
    h = mixFilters(h, o);
    if (o.mask()) h = mix(mix(h, subtreeLook(*o.mask())), o.mask()->concatenatedMatrix());
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (auto& k : c->children()) h = mix(h, pictureLook(*k));
    return h;
}

// Everything of a subtree that shows in a picture of it.
std::uint64_t pictureLook(const DisplayObject& o) { return mix(mix(innerLook(o), o.matrix()), o.alpha()); }

}  // namespace

DisplayRenderer::DisplayRenderer(Fonts fonts)
    : fonts_(std::move(fonts)), cache_(std::size_t(kBudgetAtDesignSize)), leaves_(identity_, cache_, fonts_, stats_) {}

DisplayRenderer::~DisplayRenderer() = default;

NodeMemo* DisplayRenderer::kept(const DisplayObject& o) const { return NodeMemo::of(o, identity_); }

NodeMemo& DisplayRenderer::memo(const DisplayObject& o) {
    if (NodeMemo* m = kept(o)) return *m;
    auto made = std::make_unique<NodeMemo>();
    made->owner = identity_;
    NodeMemo& m = *made;
    o.setRenderMemo(std::move(made));
    return m;
}

void DisplayRenderer::installTextMeasurer(Canvas& canvas) {
    std::shared_ptr<Canvas> probe(canvas.createOffscreen(1, 1));
    Fonts fonts = fonts_;
    TextField::setMeasurer([probe, fonts](const std::string& text, const std::string& font, double size) {
        return probe->measureText(text, fontStyle(fonts, font, size));
    });
}

// Off the picture from now on, with everything below it: drawn anew wherever
// it comes back.
void DisplayRenderer::forget(const DisplayObject& o) {
    NodeMemo* me = kept(o);
    if (!me || !me->drawn) return;
    me->drawn = false;
    me->drawnBounds = {};
    me->ownBounds = {};
    me->glow.reset();
    me->layer.reset();
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (auto& k : c->children()) forget(*k);
}

// Marks what changed below `o` as seen without walking it: the bounds kept of
// what changed are of no more use, unless made this frame.
void DisplayRenderer::clearDirtyTree(DisplayObject& o) {
    if (!o.dirty()) return;
    o.clearDirty();
    if (NodeMemo* me = kept(o); me && me->localFrame != frame_) me->localFrame = -1;
    if (auto* c = dynamic_cast<Container*>(&o))
        for (auto& k : c->children()) clearDirtyTree(*k);
}

Rect DisplayRenderer::leave(DisplayObject& o, NodeMemo& me) {
    if (me.drawn) damage_.add(me.drawnBounds);
    forget(o);
    clearDirtyTree(o);
    return {};
}

const Rect& DisplayRenderer::localBounds(const DisplayObject& o, NodeMemo& me) {
    auto* c = dynamic_cast<const Container*>(&o);
    if (me.localFrame >= 0 && (c ? !o.dirty() || me.localFrame == frame_ : me.localVersion == o.contentVersion()))
        return me.local;
    Rect r;
    if (c) {
        if (const Graphics* g = graphicsOf(o)) r = g->bounds();
        for (auto& k : c->children())
            if (shown(*k)) r = r.united(k->matrix().transformRect(localBounds(*k, memo(*k))));
    } else {
        r = o.boundsIn(Matrix{});
    }
    // A glow reaches past the content, by its blur in the object's own units.
    for (auto& f : o.filters()) r = grow(r, GlowStyle::kBlurPasses * f.blurX / 2, GlowStyle::kBlurPasses * f.blurY / 2);
    me.local = r;
    me.localFrame = frame_;
    me.localVersion = o.contentVersion();
    return me.local;
}

Rect DisplayRenderer::maskBounds(const DisplayObject& mask) const {
    return mask.boundsIn(mask.concatenatedMatrix().concat(treeToDevice_));
}

Rect DisplayRenderer::update(DisplayObject& o, const Matrix& parent, std::uint64_t context, const Rect& clip,
                             double inflate) {
    NodeMemo& me = memo(o);
    if (me.removed) {
        // It left a tree since it was drawn: what the memo says is not on the picture.
        forget(o);
        me.removed = false;
    }
    if (!shown(o)) return leave(o, me);
    Matrix m = o.matrix().concat(parent);
    if (!walkAll_ && !o.dirty() && me.drawn && me.matrix == m && me.context == context && me.clip == clip)
        return me.drawnBounds;
    ++stats_.walked;

    std::uint64_t look = mix(context, o.alpha());
    look = mix(look, std::uint64_t(o.blendMode()));
    look = mixFilters(look, o);
    Rect inner = clip;
    if (o.mask()) {
        look = mix(look, mix(subtreeLook(*o.mask()), o.mask()->concatenatedMatrix()));
        inner = clip.intersected(maskBounds(*o.mask()));
    }
    Point reach = glowReach(o, m);
    double pad = inflate + std::max(reach.x, reach.y);
    if (!grow(m.transformRect(localBounds(o, me)), pad, pad).intersects(inner.intersected(screen_))) {
        ++stats_.culled;
        return leave(o, me);
    }
    if (me.drawn && !(me.matrix == m)) {
        me.moveBefore = me.lastMove;
        me.lastMove = frame_;
    }

    Rect bounds;
    const Graphics* g = graphicsOf(o);
    if (auto* c = dynamic_cast<Container*>(&o)) {
        std::uint64_t childContext = isGroup(o) || o.mask() ? look : context;
        if (g && !g->empty()) {
            Rect own = grow(pathsBoundsIn(*g, m), pad, pad).intersected(inner);
            std::uint64_t sig = mix(mix(mix(look, o.contentVersion()), m), inner);
            if (!me.drawn || sig != me.sig) {
                damage_.add(me.ownBounds);
                damage_.add(own);
                me.changed = frame_;
            }
            me.sig = sig;
            me.ownBounds = own;
            bounds = own;
        } else if (!me.ownBounds.isEmpty()) {
            damage_.add(me.ownBounds);
            me.ownBounds = {};
        }
        // The update pass only reads the tree, so the list is walked in place.
        for (auto& k : c->children()) bounds = bounds.united(update(*k, m, childContext, inner, pad));
    } else {
        // What the leaf's own pixels depend on; the enclosing groups' and its
        // own alpha, blend and glow apply when its picture is shown, so a
        // fading group's children keep their pictures.
        std::uint64_t own = mix(mix(contentLook(o), m), inner);
        std::uint64_t sig = mix(look, own);
        // Unturned, the box of the own-space bounds is exact; turned, a few
        // paths' boxes turned one by one hold tighter.
        bool oneByOne = (m.b != 0 || m.c != 0) && g && g->paths().size() <= kPathsBoundedOneByOne;
        Rect box = oneByOne ? o.boundsIn(m) : m.transformRect(localBounds(o, me));
        // A moving leaf may be shown from a picture made near its transform,
        // up to LeafPainter::kShownOffAtMost pixels off: its pixels reach that
        // far past its bounds, and the repaint where it was must reach them too.
        double slack = me.lastMove == frame_ ? LeafPainter::kShownOffAtMost : 0;
        bounds = grow(box, pad + slack, pad + slack).intersected(inner);
        std::vector<VectorPath> grown;
        bool onlyGrew = g && me.drawn && me.matrix == m && me.context == context && me.clip == clip &&
                        g->generation() == me.generation && g->commandCount() > me.commands &&
                        appendedPaths(*g, me.commands, grown);
        if (onlyGrew) {
            Rect added;
            for (auto& p : grown) added = added.united(m.transformRect(p.bounds()));
            damage_.add(grow(added, pad + 1, pad + 1).intersected(inner));
            me.grew = frame_;
            ++stats_.appended;
        } else if (!me.drawn || sig != me.sig) {
            if (me.drawn) damage_.add(me.drawnBounds);
            damage_.add(bounds);
            if (!me.drawn || own != me.own) me.changed = frame_;
        }
        me.sig = sig;
        me.own = own;
        if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
            if (!me.watched) bitmaps_.push_back(o.weak_from_this());
            me.watched = true;
            me.pixels = b->bitmapData() ? b->bitmapData()->version() : 0;
        }
        if (g) {
            me.generation = g->generation();
            me.commands = g->commandCount();
        }
    }
    me.drawn = true;
    me.matrix = m;
    me.context = context;
    me.clip = clip;
    me.drawnBounds = bounds;
    o.clearDirty();
    return bounds;
}

std::vector<Rect> DisplayRenderer::render(Stage& stage, Canvas& target) {
    stats_ = {};
    ++frame_;
    Rect screen{0, 0, double(target.width()), double(target.height())};
    if (target.width() != width_ || target.height() != height_) {
        width_ = target.width();
        height_ = target.height();
        fullRepaint_ = true;
    }
    double share = screen.width * screen.height / (1080.0 * 1920.0);
    cache_.setBudget(budgetSet_ ? budgetSet_ : std::size_t(kBudgetAtDesignSize * std::max(share, 0.125)));
    cache_.beginFrame(frame_);
    leaves_.beginFrame(frame_, screen);
    damage_.setScreen(screen);
    for (auto& r : stage.takeDamage()) damage_.add(r);
    watchBitmaps();
    walkAll_ = stage.takeFullWalk() || fullRepaint_;
    screen_ = screen;
    // Bounds are cut by masks only; the screen bounds what is culled and damaged.
    if (stage.dirty() || walkAll_) update(stage, Matrix{}, 0, Rect{-1e9, -1e9, 2e9, 2e9}, 0);
    walkAll_ = false;
    leaves_.settle(damage_, target);
    if (fullRepaint_) damage_.addScreen();
    fullRepaint_ = false;
    std::vector<Rect> rects = damage_.take();
    for (auto& r : rects) {
        stats_.damagedArea += r.width * r.height;
        target.save();
        target.setTransform(Matrix{});
        target.clipRect(r);
        VectorPath bg;
        bg.commands = {{PathCommand::Op::Move, {{r.x, r.y}}},
                       {PathCommand::Op::Line, {{r.right(), r.y}}},
                       {PathCommand::Op::Line, {{r.right(), r.bottom()}}},
                       {PathCommand::Op::Line, {{r.x, r.bottom()}}},
                       {PathCommand::Op::Close, {}}};
        bg.fill = Paint::solid({background_.r, background_.g, background_.b, 1});
        target.drawPath(bg);
        for (auto& k : stage.children()) paint(*k, target, Matrix{}, r, true);
        target.restore();
    }
    return rects;
}

// A bitmap's pixels change without the tree hearing of it (a snapshot drawn
// into again): those on the picture are marked changed when they do.
void DisplayRenderer::watchBitmaps() {
    std::erase_if(bitmaps_, [&](const std::weak_ptr<DisplayObject>& w) {
        auto o = w.lock();
        NodeMemo* me = o ? kept(*o) : nullptr;
        if (!me || !me->drawn) {
            if (me) me->watched = false;
            return true;
        }
        auto& data = static_cast<const Bitmap&>(*o).bitmapData();
        if ((data ? data->version() : 0) != me->pixels) o->invalidate();
        return false;
    });
}

// A glow is blurred from everything its object draws, so it is drawn whole,
// into a picture of its own kept while the object's subtree looks the same,
// and shown from there: a repaint of part of it shows what a whole one would,
// and an unchanged glow is not blurred again.
bool DisplayRenderer::paintGlowing(const DisplayObject& o, NodeMemo& me, Canvas& c, const Matrix& parent) {
    // Blurred from what is on the screen only, as a whole picture of the screen would be.
    Rect area = pixelAligned(me.drawnBounds.intersected(screen_));
    if (area.isEmpty() || area.width * area.height > LeafPainter::kMaxRasterPixels) return false;
    std::uint64_t look = mix(mix(pictureLook(o), me.matrix), area);
    if (!me.glow || me.glowLook != look) {
        me.glow = c.createOffscreen(int(area.width), int(area.height));
        Matrix shift = Matrix::translation(-area.x, -area.y);
        Matrix tree = treeToDevice_;
        int masks = std::exchange(masks_, 0);  // those above it clip it where it is shown
        treeToDevice_ = tree.concat(shift);
        paint(o, *me.glow, parent.concat(shift), Rect{-1e9, -1e9, 2e9, 2e9}, false);
        treeToDevice_ = tree;
        masks_ = masks;
        me.glowLook = look;
    }
    c.drawCanvas(*me.glow, area.x, area.y);
    return true;
}

bool DisplayRenderer::composeKept(const DisplayObject& o, NodeMemo& me, Canvas& c, std::uint64_t look,
                                  const Rect& shows) {
    if (!me.layer || !me.layer->canvas() || me.layerLook != look || !covers(me.layerShows, shows)) {
        me.layer.reset();  // stale: its room goes to the one drawn now
        return false;
    }
    cache_.use(*me.layer);
    c.multiplyAlpha(o.alpha());
    c.drawCanvas(*me.layer->canvas(), me.layerBox.x, me.layerBox.y);
    ++stats_.composed;
    return true;
}

void DisplayRenderer::keepLayer(const DisplayObject& o, NodeMemo& me, Canvas& c, const Rect& shows) {
    Rect box;
    me.layer = cache_.keep(c.endLayerKept(o.alpha(), box));
    me.layerBox = box;
    me.layerShows = shows;
}

void DisplayRenderer::renderCopy(const DisplayObject& root, Canvas& target, const Matrix& base, double enough) {
    copying_ = true;
    copyEnough_ = enough;
    renderFull(root, target, base);
    copying_ = false;
}

void DisplayRenderer::renderFull(const DisplayObject& root, Canvas& target, const Matrix& base) {
    Rect all{-1e9, -1e9, 2e9, 2e9};
    Matrix outer = root.parent() ? root.parent()->concatenatedMatrix().inverted() : Matrix{};
    treeToDevice_ = outer.concat(base);
    paint(root, target, base, all, false);
    treeToDevice_ = Matrix{};
}

std::vector<VectorPath> DisplayRenderer::maskPaths(const DisplayObject& mask) const {
    std::vector<VectorPath> out;
    auto collect = [&](auto&& self, const DisplayObject& o, const Matrix& m) -> void {
        if (const Graphics* g = graphicsOf(o))
            for (auto& p : g->paths()) out.push_back(transformed(p, m));
        if (auto* c = dynamic_cast<const Container*>(&o))
            for (auto& k : c->children())
                if (k->visible()) self(self, *k, k->matrix().concat(m));
    };
    collect(collect, mask, mask.concatenatedMatrix().concat(treeToDevice_));
    return out;
}

void DisplayRenderer::paint(const DisplayObject& o, Canvas& c, const Matrix& parent, const Rect& clip, bool cached) {
    if (!shown(o)) return;
    NodeMemo* me = nullptr;
    Matrix m;
    if (cached) {
        me = kept(o);
        if (!me || !me->drawn || !me->drawnBounds.intersects(clip)) return;
        m = me->matrix;
    } else {
        m = o.matrix().concat(parent);
    }
    ++stats_.painted;
    auto* container = dynamic_cast<const Container*>(&o);
    bool group = container ? isGroup(o) : (o.blendMode() == BlendMode::Erase || !o.filters().empty());
    // Every drawing call below sets the transform it needs; the canvas state
    // is kept only around what changes the clip or the alpha.
    bool keep = o.mask() || group || (!container && o.alpha() < 1);
    if (keep) c.save();
    int masksOutside = masks_;
    if (o.mask()) {
        c.setTransform(Matrix{});
        c.clipPaths(maskPaths(*o.mask()));
        ++masks_;
    }
    if (cached && me && !o.filters().empty() && paintGlowing(o, *me, c, parent)) {
        masks_ = masksOutside;
        if (keep) c.restore();
        return;
    }
    // A group composed as it is (fading, or a plain layer) whose subtree
    // looked the same when it was last painted keeps its layer, when that
    // holds all of the group that shows: while only its alpha changes it is
    // then one composite of that. One whose content changes from frame to
    // frame keeps none, and leaves the raster budget to the rest.
    bool keepsLayer = me && group && o.filters().empty() && o.blendMode() != BlendMode::Erase;
    Rect shows = me ? pixelAligned(me->drawnBounds.intersected(screen_)) : Rect{};
    bool steady = false;
    if (group) {
        Point reach = glowReach(o, m);
        c.setTransform(Matrix{});
        c.clipRect(me ? grow(me->drawnBounds, 2, 2) : grow(o.boundsIn(m), reach.x + 2, reach.y + 2));
        if (keepsLayer) {
            std::uint64_t look = mix(mix(innerLook(o), m), me->clip);
            if (composeKept(o, *me, c, look, shows)) {
                masks_ = masksOutside;
                c.restore();
                return;
            }
            steady = me->layerLook == look;
            me->layerLook = look;
        }
        c.beginLayer();
        masks_ = 0;  // inside a layer only its box clips
    } else if (!container) {
        c.multiplyAlpha(o.alpha());
    }
    if (me && !group) me->layer.reset();
    size_t inexactBefore = stats_.inexact;
    bool masked = masks_ > 0;
    // Drawn from its vectors, as one piece under a mask (drawAsOnePiece).
    auto drawn = [&](auto&& draw) {
        const Graphics* g = graphicsOf(o);
        drawAsOnePiece(c, masked && g && drawnInSeveralParts(*g), pixelAligned(g ? pathsBoundsIn(*g, m) : Rect{}),
                       draw);
    };
    if (container) {
        if (const Graphics* g = graphicsOf(o); g && !g->empty()) {
            if (!me)
                drawn([&] { drawContent(o, c, m, fonts_); });
            else if (me->ownBounds.intersects(clip))
                leaves_.paint(o, c, *me, me->ownBounds, g->bounds(), masked);
        }
        for (auto& k : container->children()) paint(*k, c, m, clip, cached);
    } else if (me && rasterisable(o)) {
        leaves_.paint(o, c, *me, me->drawnBounds, localBounds(o, *me), masked);
    } else if (NodeMemo* painted = copying_ ? kept(o) : nullptr;
               painted && painted->painting && painted->painting->serves(*graphicsOf(o), m, copyEnough_)) {
        drawn([&] { painted->painting->draw(c, m, *graphicsOf(o)); });
    } else {
        drawn([&] { drawContent(o, c, m, fonts_); });
    }
    if (group) {
        if (!o.filters().empty())
            c.endLayerWithGlow(glowOf(o.filters().front(), m), o.alpha());
        else if (steady && covers(clip, shows) && stats_.inexact == inexactBefore)  // all of it, all exact
            keepLayer(o, *me, c, shows);
        else
            c.endLayer(o.blendMode() == BlendMode::Erase ? CompositeMode::Erase : CompositeMode::Normal, o.alpha());
    }
    masks_ = masksOutside;
    if (keep) c.restore();
}

}  // namespace cz
