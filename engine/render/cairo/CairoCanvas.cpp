/*
 * Draws by keeping two stacks in step: `states_` holds transform, alpha, clip and layers and
 * decides whether a call may reach cairo, while the cairo context holds what cairo itself needs.
 * Shapes, text and pictures take the state's alpha into their source or paint call, and drawing
 * ends in `changed`, which marks a wrapped bitmap as touched. Layers are cairo groups:
 * `beginLayer` pushes one, `popLayer` takes it off, and `composeLayer` puts it on what lies below.
 * Whole rasters go through `drawCanvas`, which tries a direct pixman copy before cairo.
 */
#include "CairoCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/DamageRegion.h"
#include "engine/render/OuterGlow.h"
#include "engine/render/cairo/CairoText.h"
#include "engine/render/cairo/GradientStops.h"

namespace cz {

namespace {
// The pixels of a bitmap as a cairo source; cairo only reads them.
cairo_surface_t* wrapPixels(const BitmapData& bitmap) {
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.data()));
    // The surface borrows the pixels without copying, so it must be destroyed before the bitmap
    // goes. Rows are packed, four bytes a pixel.
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(),
                                               bitmap.width() * 4);
}

cairo_surface_t* surfaceFor(BitmapData& target) {
    // A bitmap with either side 0 has no pixels to wrap; the canvas then gets a 0 x 0 surface of
    // its own, and its width and height both read 0.
    if (target.width() == 0 || target.height() == 0) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.mutableData()),
                                               CAIRO_FORMAT_ARGB32, target.width(), target.height(),
                                               target.width() * 4);
}
}  // namespace

CairoCanvas::CairoCanvas(int width, int height, std::shared_ptr<FontFaces> fonts)
    : CairoCanvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(0, width), std::max(0, height)), nullptr,
                  std::move(fonts)) {}

CairoCanvas::CairoCanvas(BitmapData& target, std::shared_ptr<FontFaces> fonts)
    : CairoCanvas(surfaceFor(target), &target, std::move(fonts)) {}

// Takes over the caller's reference to `surface`, which the destructor gives back. `surface_` is
// declared before `states_`, so `width()` and `height()` can already be asked when the states are
// set up.
CairoCanvas::CairoCanvas(cairo_surface_t* surface, BitmapData* target, std::shared_ptr<FontFaces> fonts)
    : fonts_(fonts ? std::move(fonts) : std::make_shared<FontFaces>()),
      target_(target),
      surface_(surface),
      cr_(cairo_create(surface)),
      states_(width(), height()) {}

CairoCanvas::~CairoCanvas() {
    // The pixman image points into the surface's memory without owning it, so it is dropped first.
    if (pixels_) pixman_image_unref(pixels_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

int CairoCanvas::width() const { return cairo_image_surface_get_width(surface_); }
int CairoCanvas::height() const { return cairo_image_surface_get_height(surface_); }

void CairoCanvas::changed() {
    if (target_) target_->touch();
}

void CairoCanvas::save() {
    cairo_save(cr_);
    states_.save();
}

void CairoCanvas::restore() {
    // cairo is restored just when `states_` had a save to pop, which keeps both stacks equally
    // deep.
    if (states_.restore()) cairo_restore(cr_);
}

void CairoCanvas::transform(const Matrix& m) {
    states_.transform(m);
    applyTransform();
}

void CairoCanvas::setTransform(const Matrix& m) {
    states_.setTransform(m);
    applyTransform();
}

void CairoCanvas::applyTransform() {
    // cairo keeps its last usable matrix while the state's own cannot be inverted. The state still
    // records the real one, so a later `setTransform` brings both together again.
    if (!state().invertible) return;
    const Matrix& m = state().ctm;
    // cairo gets the whole matrix from the state rather than the step just applied, so the two
    // cannot drift apart.
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr_, &cm);
}

Matrix CairoCanvas::currentTransform() const { return state().ctm; }

// The cairo context has no overall alpha, so it lives in the state and is multiplied in at each
// draw.
void CairoCanvas::multiplyAlpha(double alpha) { states_.multiplyAlpha(alpha); }

void CairoCanvas::clipPaths(const std::vector<VectorPath>& paths) {
    if (!states_.clipPaths(paths)) return;
    cairo_new_path(cr_);
    // One cairo clip has one fill rule for its whole path. Even-odd is used when every path asks
    // for it; a single winding path turns the lot to winding. With no paths the clip is empty and
    // shuts out everything.
    bool evenOdd = !paths.empty();
    for (const VectorPath& path : paths) {
        appendPath(path);
        evenOdd = evenOdd && path.evenOdd;
    }
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr_);
}

void CairoCanvas::clipRect(const Rect& r) {
    if (!states_.clipRect(r)) return;
    cairo_new_path(cr_);
    // An empty rectangle adds nothing to the path, and clipping to an empty path shuts out
    // everything.
    if (!r.isEmpty()) cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_clip(cr_);
}

// Appends to cairo's current path, so that several paths can form one clip.
void CairoCanvas::appendPath(const VectorPath& path) {
    for (const PathCommand& cmd : path.commands) {
        const Point* p = cmd.p;
        switch (cmd.op) {
            case PathCommand::Op::Move:
                cairo_move_to(cr_, p[0].x, p[0].y);
                break;
            case PathCommand::Op::Line:
                cairo_line_to(cr_, p[0].x, p[0].y);
                break;
            case PathCommand::Op::Quad: {
                // cairo has cubics only; a quadratic is the cubic with controls 2/3 of
                // the way from each end to the quadratic's control point.
                double x0 = p[0].x, y0 = p[0].y;
                // The curve starts where the path stands. If a quadratic comes first there is no
                // such point, and its control point serves as the start.
                if (cairo_has_current_point(cr_)) cairo_get_current_point(cr_, &x0, &y0);
                // From (0, 0) with control (3, 3) and end (6, 0), the cubic's controls are (2, 2)
                // and (4, 2).
                cairo_curve_to(cr_, x0 + 2.0 / 3 * (p[0].x - x0), y0 + 2.0 / 3 * (p[0].y - y0),
                               p[1].x + 2.0 / 3 * (p[0].x - p[1].x), p[1].y + 2.0 / 3 * (p[0].y - p[1].y), p[1].x,
                               p[1].y);
                break;
            }
            case PathCommand::Op::Cubic:
                cairo_curve_to(cr_, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
                break;
            case PathCommand::Op::Close:
                cairo_close_path(cr_);
                break;
        }
    }
}

void CairoCanvas::setSource(const Paint& paint) {
    const double alpha = state().alpha;
    if (paint.kind == Paint::Kind::Solid) {
        const Color& c = paint.color;
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, unitFraction(c.a) * alpha);
        return;
    }
    cairo_pattern_t* pattern;
    if (paint.kind == Paint::Kind::Linear) {
        pattern = cairo_pattern_create_linear(paint.p0.x, paint.p0.y, paint.p1.x, paint.p1.y);
    } else {
        // A negative, infinite or NaN radius becomes 0.
        double radius = std::isfinite(paint.radius) ? std::max(0.0, paint.radius) : 0.0;
        // The gradient runs from the point p1, at offset 0, out to the circle around p0, at offset
        // 1.
        pattern = cairo_pattern_create_radial(paint.p1.x, paint.p1.y, 0, paint.p0.x, paint.p0.y, radius);
    }
    addColorStops(pattern, paint.stops, alpha);
    // An invalid pattern as source would put the context into its error state for good.
    if (cairo_pattern_status(pattern) == CAIRO_STATUS_SUCCESS)
        cairo_set_source(cr_, pattern);
    else
        cairo_set_source_rgba(cr_, 0, 0, 0, 0);
    // `cairo_set_source` holds a reference of its own, so this one is released whichever source
    // was chosen.
    cairo_pattern_destroy(pattern);
}

// A turning fill of a radial gradient about its centre is filled from the
// gradient's kept pixels (RadialField.h).
void CairoCanvas::setFillSource(const VectorPath& path) {
    if (path.fill.kind == Paint::Kind::Radial) {
        const Matrix& m = state().ctm;
        // Works out the device pixels the fill can touch: the path's bounds on the device, cut to
        // the clip, so that no more of the gradient is asked for.
        Rect need = m.transformRect(path.bounds());
        double x1, y1, x2, y2;
        // cairo reports clip extents in user space; under the identity matrix these are device
        // pixels, like `need`. The path already appended does not move, since cairo keeps it in
        // device space.
        cairo_identity_matrix(cr_);
        cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
        need = need.intersected({x1, y1, x2 - x1, y2 - y1});
        double x = 0, y = 0;
        cairo_surface_t* field = radial_.source(path.fill, state().alpha, m, need, x, y);
        // A source is fixed to the matrix in force when it is set, so `x` and `y` stay device
        // pixels after the transform comes back.
        if (field) cairo_set_source_surface(cr_, field, x, y);
        // Needed with or without a field: the fallback gradient below and a following stroke are
        // both in the path's own coordinates.
        applyTransform();
        if (field) return;
    }
    setSource(path.fill);
}

void CairoCanvas::setStroke(const Stroke& stroke) {
    cairo_set_line_width(cr_, stroke.width);
    cairo_set_line_cap(cr_, stroke.cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                            : stroke.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                            : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, stroke.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                             : stroke.join == LineJoin::Miter ? CAIRO_LINE_JOIN_MITER
                                                              : CAIRO_LINE_JOIN_BEVEL);
    cairo_set_miter_limit(cr_, stroke.usableMiterLimit());
    // cairo would reject the dashes that do not apply (and stop drawing).
    if (stroke.dashed())
        cairo_set_dash(cr_, stroke.dashes.data(), int(stroke.dashes.size()), 0);
    else
        cairo_set_dash(cr_, nullptr, 0, 0);
}

void CairoCanvas::drawPath(const VectorPath& path) {
    // Leaves before touching cairo or the bitmap's version when there is nothing to draw.
    if (!states_.drawable() || path.commands.empty()) return;
    const bool fill = !path.fill.isNone();
    const Stroke& stroke = path.stroke;
    const bool stroked = stroke.drawn();
    if (!fill && !stroked) return;

    // Source, fill rule and line settings end with this path at the matching restore. The current
    // path is not part of a cairo save, hence the `cairo_new_path` that drops leftovers.
    cairo_save(cr_);
    cairo_new_path(cr_);
    appendPath(path);
    if (fill) {
        setFillSource(path);
        cairo_set_fill_rule(cr_, path.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        // A plain fill uses up the path; preserving it lets the stroke follow the same outline,
        // drawn over the fill.
        stroked ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    }
    if (stroked) {
        setStroke(stroke);
        setSource(stroke.paint);
        cairo_stroke(cr_);
    }
    cairo_restore(cr_);
    changed();
}

void CairoCanvas::drawBitmap(const BitmapData& bitmap, bool smoothing) {
    if (!states_.drawable() || bitmap.width() == 0 || bitmap.height() == 0) return;
    cairo_surface_t* source = wrapPixels(bitmap);
    paintTransformed(source, smoothing);
    // The wrapper goes while `bitmap` is still alive; `paintTransformed` has released its own hold
    // by then.
    cairo_surface_destroy(source);
}

void CairoCanvas::drawCanvasTransformed(const Canvas& source, bool smoothing) {
    auto* same = dynamic_cast<const CairoCanvas*>(&source);
    // Another backend's canvas has no cairo surface to read, so the base class handles it.
    if (!same) return Canvas::drawCanvasTransformed(source, smoothing);
    if (!states_.drawable() || same->width() == 0 || same->height() == 0) return;
    // Finishes drawing still pending on the source before its pixels are read.
    cairo_surface_flush(same->surface_);
    paintTransformed(same->surface_, smoothing);
}

void CairoCanvas::paintTransformed(cairo_surface_t* source, bool smoothing) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
    // Bilinear: cairo's "good" filter convolves, many times slower for pictures
    // drawn at near their own size, which is how the game draws them.
    cairo_pattern_set_filter(pattern, smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // save/restore drops cairo's reference to the pixels with the source.
    cairo_save(cr_);
    // Set under the current transform, so the picture's corner is at the local origin and one of
    // its pixels is one unit.
    cairo_set_source(cr_, pattern);
    cairo_paint_with_alpha(cr_, state().alpha);
    cairo_restore(cr_);
    cairo_pattern_destroy(pattern);
    changed();
}

void CairoCanvas::drawText(const std::string& utf8, const TextStyle& style, double boxWidth) {
    if (!states_.drawable()) return;
    // Built before `cairo_save`, so an exception from loading a font leaves no save open.
    CairoText text(cr_, *fonts_, utf8, style);
    const Color& c = style.color;
    cairo_save(cr_);
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, unitFraction(c.a) * state().alpha);
    text.draw(boxWidth);
    cairo_restore(cr_);
    changed();
}

Point CairoCanvas::measureText(const std::string& utf8, const TextStyle& style) {
    // Needs no drawable state: text can be measured under a zero scale or an empty clip.
    return CairoText(cr_, *fonts_, utf8, style).size();
}

void CairoCanvas::beginLayer() {
    // Also saves cairo's state, clip included, which popping the group brings back.
    cairo_push_group(cr_);
    // cairo's group takes the clip's extents in whole pixels. Inside it only
    // that box clips, as in a browser's layer: what is drawn into the layer
    // meets the soft edge of a clip once, when the layer is composed, the way
    // a picture of the same drawing does.
    cairo_surface_t* group = cairo_get_group_target(cr_);
    Rect box = pixelAligned(state().clip);
    if (cairo_surface_get_type(group) == CAIRO_SURFACE_TYPE_IMAGE) {
        double dx = 0, dy = 0;
        cairo_surface_get_device_offset(group, &dx, &dy);
        // The device offset is minus the group's corner: a group over x 10 to 50 and y 20 to 60
        // has the offset (-10, -20), giving the box (10, 20, 40, 40).
        box = {-dx, -dy, double(cairo_image_surface_get_width(group)), double(cairo_image_surface_get_height(group))};
    }
    cairo_reset_clip(cr_);
    states_.beginLayer(box);
}

// Closes the innermost layer and the saves left open inside it; null when no
// layer is open.
cairo_pattern_t* CairoCanvas::popLayer() {
    int saves = states_.endLayer();
    if (saves < 0) return nullptr;
    // cairo refuses to pop a group while saves made inside it are open, so two unclosed saves mean
    // two restores first.
    for (int i = 0; i < saves; ++i) cairo_restore(cr_);
    return cairo_pop_group(cr_);
}

// Takes over `layer` and destroys it even when nothing is painted. Call it straight after
// `popLayer`: the pattern is placed by the matrix in force at the pop, and another one would shift
// it.
void CairoCanvas::composeLayer(cairo_pattern_t* layer, cairo_operator_t op, double alpha) {
    if (states_.visible()) {
        cairo_save(cr_);
        cairo_set_operator(cr_, op);
        cairo_set_source(cr_, layer);
        cairo_paint_with_alpha(cr_, unitFraction(alpha) * state().alpha);
        cairo_restore(cr_);
        changed();
    }
    cairo_pattern_destroy(layer);
}

void CairoCanvas::endLayer(CompositeMode mode, double alpha) {
    // Erase removes what lies below in proportion to the layer's opacity; the layer's colours do
    // not show. Other modes are laid over.
    if (cairo_pattern_t* layer = popLayer())
        composeLayer(layer, mode == CompositeMode::Erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER, alpha);
}

void CairoCanvas::endLayerWithGlow(const GlowStyle& glow, double alpha) {
    cairo_pattern_t* layer = popLayer();
    if (!layer) return;
    cairo_surface_t* group = nullptr;
    // A layer that will not be shown skips the glow but still reaches `composeLayer`, which frees
    // it.
    if (states_.visible() && cairo_pattern_get_surface(layer, &group) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_t* pixels = cairo_surface_map_to_image(group, nullptr);
        // The glow works on 32-bit premultiplied pixels, so another format is composed without it.
        // The stride is passed in pixels, hence the division by 4.
        if (cairo_image_surface_get_format(pixels) == CAIRO_FORMAT_ARGB32)
            applyOuterGlow(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(pixels)),
                           cairo_image_surface_get_width(pixels), cairo_image_surface_get_height(pixels),
                           cairo_image_surface_get_stride(pixels) / 4, glow);
        // cairo must be told of pixels written directly, before they go back to the group.
        cairo_surface_mark_dirty(pixels);
        cairo_surface_unmap_image(group, pixels);
    }
    composeLayer(layer, CAIRO_OPERATOR_OVER, alpha);
}

std::unique_ptr<Canvas> CairoCanvas::endLayerKept(double alpha, Rect& box) {
    const CanvasState* open = states_.openLayer();
    if (!open) return nullptr;
    // Read before `popLayer`, which closes the layer and its state with it. This is the device
    // area the layer covers, so the caller knows where the kept pixels belong.
    box = open->clip;
    cairo_pattern_t* layer = popLayer();
    if (!layer) return nullptr;
    cairo_surface_t* group = nullptr;
    if (cairo_pattern_get_surface(layer, &group) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(group) != CAIRO_SURFACE_TYPE_IMAGE)
        group = nullptr;
    // The pattern owns the group and `composeLayer` destroys the pattern; this reference keeps the
    // pixels alive beyond that.
    if (group) cairo_surface_reference(group);
    // The layer is shown even when its pixels cannot be kept, so a null result means there is
    // nothing to reuse, not that nothing was drawn.
    composeLayer(layer, CAIRO_OPERATOR_OVER, alpha);
    if (!group) return nullptr;
    // Its own pixels from here on: the corner at (0, 0).
    cairo_surface_set_device_offset(group, 0, 0);
    // The new canvas takes over the reference from above and shares this one's fonts.
    return std::unique_ptr<Canvas>(new CairoCanvas(group, nullptr, fonts_));
}

void CairoCanvas::clear(Color c) {
    cairo_save(cr_);
    // Clip, transform and alpha do not apply: the whole current surface is covered. The restore
    // brings them back.
    cairo_reset_clip(cr_);
    cairo_identity_matrix(cr_);
    // Replaces pixels rather than blending, so a transparent colour empties the canvas.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, unitFraction(c.a));
    cairo_paint(cr_);
    cairo_restore(cr_);
    changed();
}

std::unique_ptr<Canvas> CairoCanvas::createOffscreen(int width, int height) {
    return std::make_unique<CairoCanvas>(width, height, fonts_);
}

void CairoCanvas::drawCanvas(const Canvas& source, double deviceX, double deviceY) {
    if (!states_.visible()) return;
    if (auto* same = dynamic_cast<const CairoCanvas*>(&source)) {
        cairo_surface_flush(same->surface_);
        // The direct copy returns false when it cannot do the job, and cairo then paints the same
        // pixels at the same place.
        if (!blitAtDevice(*same, deviceX, deviceY)) paintAtDevice(same->surface_, deviceX, deviceY);
        return;
    }
    // A canvas of another backend is read through a copy, which has to outlive the surface wrapped
    // around it.
    BitmapData pixels = source.snapshot();
    cairo_surface_t* copy = wrapPixels(pixels);
    paintAtDevice(copy, deviceX, deviceY);
    cairo_surface_destroy(copy);
}

pixman_image_t* CairoCanvas::pixels() const {
    // Made on first use and kept for the canvas's life. Stays null for an empty surface or another
    // pixel format, which sends `blitAtDevice` back to cairo.
    if (!pixels_ && cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_ARGB32 && width() > 0 && height() > 0)
        pixels_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width(), height(),
                                           reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_)),
                                           cairo_image_surface_get_stride(surface_));
    return pixels_;
}

// A raster put at a whole pixel under a rectangular clip, with no layer open,
// is one pixman composite: what cairo would do, without its setting up, which
// costs more than the copy itself for the many small rasters of a frame.
bool CairoCanvas::blitAtDevice(const CairoCanvas& source, double x, double y) {
    const CanvasState& s = state();
    // With a layer open, drawing belongs in cairo's group, while this copy writes to the base
    // surface beneath it. Fractional positions need cairo's resampling, and other clip shapes its
    // masks.
    if (states_.inLayer() || !s.clipIsRect || x != std::floor(x) || y != std::floor(y)) return false;
    pixman_image_t* from = source.pixels();
    pixman_image_t* to = pixels();
    if (!from || !to) return false;
    Rect area = s.clip.intersected({x, y, double(source.width()), double(source.height())});
    // Wholly clipped away counts as done; false would make the caller paint it again through
    // cairo.
    if (area.isEmpty()) return true;
    pixman_image_t* mask = nullptr;
    if (s.alpha < 1) {
        // Alpha becomes a uniform 16-bit mask: 0.5 * 65535 = 32767.5, rounded to 32768. At full
        // alpha no mask is made.
        pixman_color_t c{0, 0, 0, std::uint16_t(std::lround(unitFraction(s.alpha) * 0xFFFF))};
        mask = pixman_image_create_solid_fill(&c);
    }
    int ax = int(area.x), ay = int(area.y), aw = int(area.width), ah = int(area.height);
    // The source starts where the visible area does: a raster at x = -5 under a clip from 0 is
    // read from its column 5.
    pixman_image_composite32(PIXMAN_OP_OVER, from, mask, to, ax - int(x), ay - int(y), 0, 0, ax, ay, aw, ah);
    if (mask) pixman_image_unref(mask);
    // pixman wrote behind cairo's back, so cairo is told which pixels changed.
    cairo_surface_mark_dirty_rectangle(surface_, ax, ay, aw, ah);
    changed();
    return true;
}

void CairoCanvas::paintAtDevice(cairo_surface_t* source, double x, double y) {
    cairo_save(cr_);
    // Makes `x` and `y` device pixels whatever the transform; the clip and the state's alpha still
    // apply.
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, source, x, y);
    cairo_paint_with_alpha(cr_, state().alpha);
    cairo_restore(cr_);
    changed();
}

BitmapData CairoCanvas::snapshot() const {
    // Reads the base surface, so drawing inside a layer still open is not in the copy.
    cairo_surface_flush(surface_);
    BitmapData out(width(), height());
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // Without pixels to read, the bitmap is returned as it was made.
    if (!data) return out;
    std::uint32_t* dst = out.mutableData();
    // Copied row by row, as cairo's stride may differ from the bitmap's packed rows.
    for (int y = 0; y < out.height(); ++y)
        std::memcpy(dst + std::size_t(y) * out.width(), data + std::size_t(y) * stride, std::size_t(out.width()) * 4);
    return out;
}

}  // namespace cz
