#include "DisplayRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/Bitmap.h"
#include "engine/display/MovieClip.h"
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

// Poses kept per moving shape, and the rounding of their transforms: a 128th of
// a unit in the matrix (under a degree of turn, under 1 % of scale at the sizes
// the game draws parts) and a quarter pixel of position.
constexpr size_t kPosesKept = 12;
double roundTo(double v, double step) { return std::round(v / step) * step; }

Rect grow(const Rect& r, double dx, double dy) {
    if (r.isEmpty()) return r;
    return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

Rect pixelAligned(const Rect& r) {
    double l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

bool isGroup(const DisplayObject& o) {
    return o.alpha() < 1 || o.blendMode() != BlendMode::Normal || !o.filters().empty();
}

Point glowReach(const DisplayObject& o, const Matrix& m) {
    double s = m.maxScale();
    Point r{0, 0};
    for (auto& f : o.filters()) {
        GlowStyle g;
        g.blurX = f.blurX * s;
        g.blurY = f.blurY * s;
        Point p = g.reach();
        r = {std::max(r.x, p.x), std::max(r.y, p.y)};
    }
    return r;
}

GlowStyle glowOf(const GlowFilter& f, const Matrix& m) {
    GlowStyle g;
    g.color = Color::fromRgb(f.color, f.alpha);
    g.blurX = f.blurX * m.maxScale();
    g.blurY = f.blurY * m.maxScale();
    g.strength = f.strength;
    return g;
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

void clearDirtyTree(DisplayObject& o) {
    if (!o.dirty()) return;
    o.clearDirty();
    if (auto* c = dynamic_cast<Container*>(&o))
        for (auto& k : c->children()) clearDirtyTree(*k);
}

// Total drawing version of a subtree, for masks: any change of a mask shows.
std::uint64_t subtreeLook(const DisplayObject& o) {
    std::uint64_t h = mix(o.contentVersion(), o.matrix());
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (auto& k : c->children()) h = mix(h, subtreeLook(*k));
    return h;
}

const Graphics* graphicsOf(const DisplayObject& o) {
    if (auto* s = dynamic_cast<const Shape*>(&o)) return &s->graphics();
    if (auto* s = dynamic_cast<const Sprite*>(&o)) return &s->graphics();
    return nullptr;
}

Point endPoint(const PathCommand& c) {
    switch (c.op) {
        case PathCommand::Op::Quad:
            return c.p[1];
        case PathCommand::Op::Cubic:
            return c.p[2];
        default:
            return c.p[0];
    }
}

// The paths of `g` that follow the first `from` commands, each continuing from
// where its earlier part ended. Empty when the growth cannot be drawn on top
// (a fill grew, or a path closed).
bool appendedPaths(const Graphics& g, size_t from, std::vector<VectorPath>& out) {
    size_t seen = 0;
    for (auto& p : g.paths()) {
        size_t n = p.commands.size();
        if (seen + n <= from) {
            seen += n;
            continue;
        }
        size_t start = from > seen ? from - seen : 0;
        VectorPath part;
        part.fill = start > 0 ? Paint{} : p.fill;
        part.stroke = p.stroke;
        part.evenOdd = p.evenOdd;
        if (start > 0) {
            if (!p.fill.isNone()) return false;
            part.commands.push_back({PathCommand::Op::Move, {endPoint(p.commands[start - 1])}});
        }
        for (size_t i = start; i < n; ++i) {
            if (start > 0 && p.commands[i].op == PathCommand::Op::Close) return false;
            part.commands.push_back(p.commands[i]);
        }
        out.push_back(std::move(part));
        seen += n;
    }
    return true;
}

std::vector<Rect> mergeRects(std::vector<Rect> rects, const Rect& screen) {
    std::vector<Rect> in;
    for (auto& r : rects) {
        Rect c = pixelAligned(r).intersected(screen);
        if (!c.isEmpty()) in.push_back(c);
    }
    // Fold overlapping or touching rectangles until none overlap.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < in.size() && !merged; ++i)
            for (size_t j = i + 1; j < in.size(); ++j) {
                if (grow(in[i], 1, 1).intersects(in[j])) {
                    in[i] = in[i].united(in[j]);
                    in.erase(in.begin() + j);
                    merged = true;
                    break;
                }
            }
    }
    double area = 0;
    for (auto& r : in) area += r.width * r.height;
    // Many scattered pieces, or most of the screen: one rectangle is cheaper.
    if (in.size() > 12 || area > 0.6 * screen.width * screen.height) {
        Rect all;
        for (auto& r : in) all = all.united(r);
        if (area > 0.6 * screen.width * screen.height) all = screen;
        return all.isEmpty() ? std::vector<Rect>{} : std::vector<Rect>{all};
    }
    return in;
}

}  // namespace

struct DisplayRenderer::Memo : DisplayObject::RenderMemo {
    bool drawn = false;
    Matrix matrix;
    std::uint64_t context = 0, sig = 0;
    Rect ownBounds;  // a container's own graphics
    // What the last update saw of a shape's drawing.
    std::uint64_t generation = 0;
    size_t commands = 0;
    // The raster of a shape or text: device-space picture at a linear transform
    // and sub-pixel offset; its top-left sits at (floor(tx) + ox, floor(ty) + oy).
    std::unique_ptr<Canvas> raster;
    Matrix rasterLinear{0, 0, 0, 0, 0, 0};
    double fx = 0, fy = 0;
    int ox = 0, oy = 0, rw = 0, rh = 0;
    std::uint64_t rasterVersion = 0, rasterGeneration = 0;
    size_t rasterCommands = 0;
    long long lastMove = -10, moveBefore = -10;  // the last two frames its transform changed

    // A shape that turns or breathes frame after frame is drawn from rasters
    // made at its transform rounded a little, newest first: an idle loop soon
    // finds every pose it comes back to already made.
    struct Pose {
        std::unique_ptr<Canvas> raster;
        Matrix linear;
        double fx, fy;
        int ox, oy;
        std::uint64_t version;
    };
    std::vector<Pose> poses;
    bool posed = false;   // last drawn from a rounded pose
    bool settle = false;  // held still after that: to be drawn exact once more
};

DisplayRenderer::DisplayRenderer(Fonts fonts) : fonts_(std::move(fonts)) {}

DisplayRenderer::Memo& DisplayRenderer::memo(const DisplayObject& o) {
    auto* m = dynamic_cast<Memo*>(o.renderMemo());
    if (!m) {
        auto made = std::make_unique<Memo>();
        m = made.get();
        o.setRenderMemo(std::move(made));
    }
    return *m;
}

void DisplayRenderer::installTextMeasurer(Canvas& canvas) {
    std::shared_ptr<Canvas> probe(canvas.createOffscreen(1, 1));
    Fonts fonts = fonts_;
    TextField::setMeasurer([probe, fonts](const std::string& text, const std::string& font, double size) {
        TextStyle st;
        st.fontFile = fonts.file(font);
        st.fallbackFontFile = fonts.file("cjk");
        st.size = size;
        return probe->measureText(text, st);
    });
}

TextStyle DisplayRenderer::textStyle(const TextField& t) const {
    TextStyle st;
    st.fontFile = fonts_.file(t.font());
    st.fallbackFontFile = fonts_.file("cjk");
    st.size = t.size();
    st.color = Color::fromRgb(t.color());
    st.align = t.align() == TextAlign::Center  ? TextStyle::Align::Center
               : t.align() == TextAlign::Right ? TextStyle::Align::Right
                                               : TextStyle::Align::Left;
    return st;
}

void DisplayRenderer::damage(const Rect& r) {
    if (!r.isEmpty()) damage_.push_back(r);
}

Rect DisplayRenderer::update(DisplayObject& o, const Matrix& parent, std::uint64_t context, double inflate) {
    Memo& me = memo(o);
    bool shown = o.visible() && !o.isMask() && o.alpha() > 0;
    if (!shown) {
        if (me.drawn) damage(me.drawnBounds);
        me.drawn = false;
        me.drawnBounds = {};
        clearDirtyTree(o);
        return {};
    }
    Matrix m = o.matrix().concat(parent);
    if (!walkAll_ && !o.dirty() && me.drawn && me.matrix == m && me.context == context) return me.drawnBounds;
    ++stats_.walked;

    std::uint64_t look = mix(context, o.alpha());
    look = mix(look, std::uint64_t(o.blendMode()));
    for (auto& f : o.filters())
        look = mix(mix(mix(look, f.blurX), f.blurY), mix(f.strength, double(f.color) + f.alpha));
    if (o.mask()) look = mix(look, mix(subtreeLook(*o.mask()), o.mask()->concatenatedMatrix()));
    Point reach = glowReach(o, m);
    double pad = inflate + std::max(reach.x, reach.y);

    Rect bounds;
    if (auto* c = dynamic_cast<Container*>(&o)) {
        std::uint64_t childContext = isGroup(o) || o.mask() ? look : context;
        if (const Graphics* g = graphicsOf(o); g && !g->empty()) {
            Rect own = grow(pathsBoundsIn(*g, m), pad, pad);
            std::uint64_t sig = mix(mix(look, o.contentVersion()), m);
            if (!me.drawn || sig != me.sig) {
                damage(me.ownBounds);
                damage(own);
            }
            me.sig = sig;
            me.ownBounds = own;
            bounds = own;
        } else if (!me.ownBounds.isEmpty()) {
            damage(me.ownBounds);
            me.ownBounds = {};
        }
        // The update pass only reads the tree, so the list is walked in place.
        for (auto& k : c->children()) bounds = bounds.united(update(*k, m, childContext, pad));
    } else {
        std::uint64_t sig = mix(mix(look, o.contentVersion()), m);
        bounds = grow(o.boundsIn(m), pad, pad);
        if (me.drawn && !(me.matrix == m)) {
            me.moveBefore = me.lastMove;
            me.lastMove = frame_;
        }
        const Graphics* g = graphicsOf(o);
        std::vector<VectorPath> grown;
        bool onlyGrew = g && me.drawn && me.matrix == m && me.context == context && g->generation() == me.generation &&
                        g->commandCount() > me.commands && appendedPaths(*g, me.commands, grown);
        if (onlyGrew) {
            Rect added;
            for (auto& p : grown) added = added.united(m.transformRect(p.bounds()));
            damage(grow(added, pad + 1, pad + 1));
            ++stats_.appended;
        } else if (!me.drawn || sig != me.sig) {
            if (me.drawn) damage(me.drawnBounds);
            damage(bounds);
        } else if (me.posed) {
            // At rest after moving: drawn once more at its exact transform.
            me.settle = true;
            damage(bounds);
        }
        me.sig = sig;
        if (g) {
            me.generation = g->generation();
            me.commands = g->commandCount();
        }
    }
    me.drawn = true;
    me.matrix = m;
    me.context = context;
    me.drawnBounds = bounds;
    o.clearDirty();
    return bounds;
}

std::vector<Rect> DisplayRenderer::render(Stage& stage, Canvas& target) {
    stats_ = {};
    ++frame_;
    Rect screen{0, 0, double(target.width()), double(target.height())};
    screen_ = screen;
    if (target.width() != width_ || target.height() != height_) {
        width_ = target.width();
        height_ = target.height();
        fullRepaint_ = true;
    }
    for (auto& r : stage.takeDamage()) damage(r);
    walkAll_ = stage.takeFullWalk() || fullRepaint_;
    if (stage.dirty() || walkAll_) update(stage, Matrix{}, 0, 0);
    walkAll_ = false;
    if (fullRepaint_) damage_ = {screen};
    std::vector<Rect> rects = mergeRects(std::move(damage_), screen);
    damage_.clear();
    fullRepaint_ = false;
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
    if (!o.visible() || o.isMask() || o.alpha() <= 0) return;
    if (cached) {
        auto* me = dynamic_cast<Memo*>(o.renderMemo());
        if (me && me->drawn && !me->drawnBounds.intersects(clip)) return;
    }
    ++stats_.painted;
    Matrix m = o.matrix().concat(parent);
    auto* container = dynamic_cast<const Container*>(&o);
    bool group = container ? isGroup(o) : (o.blendMode() == BlendMode::Erase || !o.filters().empty());
    c.save();
    if (o.mask()) {
        c.setTransform(Matrix{});
        auto paths = maskPaths(*o.mask());
        c.clipPaths(paths);
    }
    if (group) {
        Point reach = glowReach(o, m);
        c.setTransform(Matrix{});
        c.clipRect(grow(o.boundsIn(m), reach.x + 2, reach.y + 2));
        c.beginLayer();
    } else if (!container) {
        c.multiplyAlpha(o.alpha());
    }
    if (container) {
        if (const Graphics* g = graphicsOf(o)) {
            c.setTransform(m);
            for (auto& p : g->paths()) c.drawPath(p);
        }
        for (auto& k : container->children()) paint(*k, c, m, clip, cached);
    } else {
        paintLeaf(o, c, m, cached);
    }
    if (group) {
        double a = container ? o.alpha() : o.alpha();
        if (!o.filters().empty())
            c.endLayerWithGlow(glowOf(o.filters().front(), m), a);
        else
            c.endLayer(o.blendMode() == BlendMode::Erase ? CompositeMode::Erase : CompositeMode::Normal, a);
    }
    c.restore();
}

void DisplayRenderer::drawLeafDirect(const DisplayObject& o, Canvas& c, const Matrix& m) {
    c.setTransform(m);
    if (const Graphics* g = graphicsOf(o)) {
        for (auto& p : g->paths()) c.drawPath(p);
    } else if (auto* t = dynamic_cast<const TextField*>(&o)) {
        double box = t->boxWidth() > 0 ? t->boxWidth() : t->textSize().x;
        c.drawText(t->text(), textStyle(*t), box);
    } else if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
        if (b->bitmapData()) c.drawBitmap(*b->bitmapData(), b->smoothing());
    }
}

void DisplayRenderer::paintLeaf(const DisplayObject& o, Canvas& c, const Matrix& m, bool cached) {
    bool cacheable = cached && (graphicsOf(o) || dynamic_cast<const TextField*>(&o));
    if (!cacheable) return drawLeafDirect(o, c, m);
    paintCachedShape(o, c, m, memo(o));
}

void DisplayRenderer::paintPose(const DisplayObject& o, Canvas& c, const Matrix& m, Memo& me, const Rect& onScreen) {
    Matrix linear{
        roundTo(m.a, 1.0 / 128), roundTo(m.b, 1.0 / 128), roundTo(m.c, 1.0 / 128), roundTo(m.d, 1.0 / 128), 0, 0};
    double fx = roundTo(m.tx - std::floor(m.tx), 0.25), fy = roundTo(m.ty - std::floor(m.ty), 0.25);
    auto& poses = me.poses;
    auto hit = std::find_if(poses.begin(), poses.end(), [&](const Memo::Pose& p) {
        return p.version == o.contentVersion() && p.linear == linear && p.fx == fx && p.fy == fy;
    });
    if (hit == poses.end()) {
        Rect b = pixelAligned(
            grow(o.boundsIn(Matrix{linear.a, linear.b, linear.c, linear.d, fx, fy}), 4, 4).intersected(onScreen));
        if (b.isEmpty() || b.width * b.height > 2048.0 * 2048.0) return drawLeafDirect(o, c, m);
        ++stats_.rasterised;
        Memo::Pose pose{
            c.createOffscreen(int(b.width), int(b.height)), linear, fx, fy, int(b.x), int(b.y), o.contentVersion()};
        drawLeafDirect(o, *pose.raster, Matrix{linear.a, linear.b, linear.c, linear.d, fx - pose.ox, fy - pose.oy});
        poses.insert(poses.begin(), std::move(pose));
        if (poses.size() > kPosesKept) poses.pop_back();
        hit = poses.begin();
    } else {
        ++stats_.reused;
        std::rotate(poses.begin(), hit, hit + 1);  // newest first
        hit = poses.begin();
    }
    c.drawCanvas(*hit->raster, std::floor(m.tx) + hit->ox, std::floor(m.ty) + hit->oy);
}

void DisplayRenderer::paintCachedShape(const DisplayObject& o, Canvas& c, const Matrix& m, Memo& me) {
    const Graphics* g = graphicsOf(o);
    double fx = m.tx - std::floor(m.tx), fy = m.ty - std::floor(m.ty);
    Matrix linear{m.a, m.b, m.c, m.d, 0, 0};
    bool samePlace =
        me.raster && me.rasterLinear == linear && std::abs(fx - me.fx) < 1e-6 && std::abs(fy - me.fy) < 1e-6;
    Matrix local{m.a, m.b, m.c, m.d, fx - me.ox, fy - me.oy};
    // Only what can come on screen is kept: a backdrop wider than the stage
    // costs a raster of the stage's size, not of its own.
    Rect onScreen = grow(screen_, 64, 64);
    onScreen.x -= std::floor(m.tx);
    onScreen.y -= std::floor(m.ty);
    Rect need = grow(o.boundsIn(Matrix{m.a, m.b, m.c, m.d, fx, fy}), 2, 2).intersected(onScreen);
    if (need.isEmpty()) return;
    bool fits = need.x >= me.ox && need.y >= me.oy && need.right() <= me.ox + me.rw && need.bottom() <= me.oy + me.rh;

    bool fresh = samePlace && fits && me.rasterVersion == o.contentVersion();
    if (!fresh && samePlace && fits && g && g->generation() == me.rasterGeneration &&
        g->commandCount() > me.rasterCommands) {
        std::vector<VectorPath> grown;
        if (appendedPaths(*g, me.rasterCommands, grown)) {
            me.raster->setTransform(local);
            for (auto& p : grown) me.raster->drawPath(p);
            fresh = true;
        }
    }
    bool growing = g && me.raster && g->generation() == me.rasterGeneration && g->commandCount() > me.rasterCommands;
    if (!fresh && !(g && g->generation() == me.rasterGeneration && g->commandCount() > me.rasterCommands) &&
        me.lastMove == frame_ && me.moveBefore == frame_ - 1 && !me.settle) {
        me.posed = true;
        return paintPose(o, c, m, me, onScreen);
    }
    me.posed = me.settle = false;
    if (!fresh) {
        // A drawing that keeps growing (a brush) gets room to grow into.
        double room = growing ? 160 : 8;
        Rect b = pixelAligned(grow(need, room, room).intersected(onScreen));
        if (b.isEmpty() || b.width * b.height > 2048.0 * 2048.0) {
            me.raster.reset();
            return drawLeafDirect(o, c, m);
        }
        ++stats_.rasterised;
        me.ox = int(b.x);
        me.oy = int(b.y);
        me.rw = int(b.width);
        me.rh = int(b.height);
        me.raster = c.createOffscreen(me.rw, me.rh);
        me.rasterLinear = linear;
        me.fx = fx;
        me.fy = fy;
        drawLeafDirect(o, *me.raster, Matrix{m.a, m.b, m.c, m.d, fx - me.ox, fy - me.oy});
    }
    me.rasterVersion = o.contentVersion();
    if (g) {
        me.rasterGeneration = g->generation();
        me.rasterCommands = g->commandCount();
    }
    c.drawCanvas(*me.raster, std::floor(m.tx) + me.ox, std::floor(m.ty) + me.oy);
}

}  // namespace cz
