/*
 * Turns canvas calls into flat arrays of numbers and passes them to the browser together with a
 * surface id. `CanvasStates` is asked or updated alongside each call that changes state, and the
 * drawing calls read the transform and alpha from its top state. The browser keeps a save stack of
 * its own, which has to stay in step with `states_`. Clips are sent over and also recorded in
 * `clips_`, because `clear` has to leave them and build them again. Offscreen canvases and kept
 * layers are further `WebCanvas` objects that share one picture store.
 */
#include "WebCanvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "WebBridge.h"
#include "WebPictures.h"
#include "engine/render/OuterGlow.h"
#include "engine/render/TextLines.h"

namespace cz {

namespace {

// The encoding the JavaScript side reads: numbers only, in the order written here.
void putMatrix(std::vector<double>& out, const Matrix& m) { out.insert(out.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty}); }

void putColor(std::vector<double>& out, const Color& c, double alpha = 1) {
    out.insert(out.end(), {c.r, c.g, c.b, unitFraction(c.a) * alpha});
}

// The kind decides how many numbers follow: none for None, four for Solid, and for a gradient six
// plus five for each stop. A gradient with two stops takes 1 + 6 + 10 = 17 numbers, so the reader
// must use the stop count to find what comes next.
void putPaint(std::vector<double>& out, const Paint& p) {
    out.push_back(double(p.kind));
    if (p.kind == Paint::Kind::None) return;
    if (p.kind == Paint::Kind::Solid) return putColor(out, p.color);
    // Canvas 2D throws on a negative or non-finite gradient radius, so both become 0.
    double radius = std::isfinite(p.radius) ? std::max(0.0, p.radius) : 0.0;
    out.insert(out.end(), {p.p0.x, p.p0.y, p.p1.x, p.p1.y, radius, double(p.stops.size())});
    for (const GradientStop& s : p.stops) {
        out.push_back(unitFraction(s.offset));
        putColor(out, s.color);
    }
}

void putCommands(std::vector<double>& out, const VectorPath& path) {
    out.push_back(double(path.commands.size()));
    for (const PathCommand& c : path.commands) {
        out.push_back(double(c.op));
        // The op alone tells the reader how many coordinates follow: a Cubic is written as 7
        // numbers, a Close as 1. A new op with another number of points needs a case here.
        int points = c.op == PathCommand::Op::Close   ? 0
                     : c.op == PathCommand::Op::Quad  ? 2
                     : c.op == PathCommand::Op::Cubic ? 3
                                                      : 1;
        for (int i = 0; i < points; ++i) out.insert(out.end(), {c.p[i].x, c.p[i].y});
    }
}

void putStroke(std::vector<double>& out, const Stroke& s) {
    if (!s.drawn()) {
        // An absent stroke still writes its fixed fields, a dash count of 0 and an empty paint, so
        // that whatever is encoded after it is found in the right place.
        out.insert(out.end(), {0, 0, 0, 1, 0, double(Paint::Kind::None)});
        return;
    }
    const bool dashed = s.dashed();
    out.insert(out.end(),
               {s.width, double(s.cap), double(s.join), s.usableMiterLimit(), dashed ? double(s.dashes.size()) : 0.0});
    if (dashed) out.insert(out.end(), s.dashes.begin(), s.dashes.end());
    putPaint(out, s.paint);
}

std::string cssColor(const Color& c, double alpha) {
    // Channels are fractions, so 0.5 gives 127.5, which lround takes to 128.
    auto channel = [](double v) { return std::to_string(int(std::lround(unitFraction(v) * 255))); };
    return "rgba(" + channel(c.r) + "," + channel(c.g) + "," + channel(c.b) + "," +
           std::to_string(unitFraction(c.a) * alpha) + ")";
}

std::string quotedFamily(const std::string& file) { return "\"" + webFontFamily(file) + "\""; }

// The CSS font of a style: the packaged faces are registered under names made from their files.
std::string cssFont(const TextStyle& style) {
    std::string font = std::to_string(style.size) + "px " + quotedFamily(style.fontFile);
    if (!style.fallbackFontFile.empty()) font += ", " + quotedFamily(style.fallbackFontFile);
    return font;
}

// The layout is finished in the constructor and serves both drawing and measuring, so the two
// agree. `lines` and `widths` run in parallel.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<double> widths;
    double ascent = 0, lineHeight = 0;

    TextLayout(const std::string& utf8, const TextStyle& style, const std::string& font) {
        // An unusable size or an empty text leaves no lines, so drawing does nothing and measuring
        // gives 0 by 0.
        if (!(std::isfinite(style.size) && style.size > 0) || utf8.empty()) return;
        double metrics[2] = {0, 0};
        // Line metrics are the main font's alone, as on the desktop.
        cz_text_metrics((std::to_string(style.size) + "px " + quotedFamily(style.fontFile)).c_str(), metrics);
        ascent = metrics[0];
        lineHeight = metrics[0] + metrics[1];
        for (const std::u32string& chars : textLines(utf8)) {
            std::string line;
            for (char32_t c : chars) appendUtf8(line, c);
            // Unlike the metrics, widths are taken with the whole font list, because characters
            // drawn in the fallback font count too.
            widths.push_back(line.empty() ? 0 : cz_text_width(font.c_str(), line.c_str()));
            lines.push_back(std::move(line));
        }
    }
    Point size() const {
        return {widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end()), lines.size() * lineHeight};
    }
};

}  // namespace

// Each byte that is not alphanumeric becomes an underscore, so "/fonts/DejaVuSans.woff2" gives
// "cz__fonts_DejaVuSans_woff2". The name registered with the page and the name used in `cssFont`
// both come from here and must stay equal. Files that differ only in such bytes would share a
// name.
std::string webFontFamily(const std::string& file) {
    std::string family = "cz_";
    for (char ch : file) family += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return family;
}

std::unique_ptr<WebCanvas> WebCanvas::page() {
    return std::unique_ptr<WebCanvas>(new WebCanvas(0, std::make_shared<WebPictures>()));
}

// `states_` is sized through width() and height(), which read `id_`, so `id_` must stay declared
// before it in the class.
WebCanvas::WebCanvas(int id, std::shared_ptr<WebPictures> pictures)
    : id_(id), pictures_(std::move(pictures)), states_(width(), height()) {}

void WebCanvas::resizePage(int width, int height) {
    cz_page_set_size(width, height);
    // The size is read back from the browser, so this has to follow the call that sets it. The
    // clip records belong to the states that are dropped here.
    states_.reset(this->width(), this->height());
    clips_.clear();
}

WebCanvas::~WebCanvas() {
    // Id 0 is the page's own canvas, which this object does not own.
    if (id_ != 0) cz_canvas_destroy(id_);
}

int WebCanvas::width() const { return cz_canvas_width(id_); }
int WebCanvas::height() const { return cz_canvas_height(id_); }

void WebCanvas::save() {
    cz_canvas_save(id_);
    states_.save();
}

void WebCanvas::restore() {
    // A restore that the states refuse stops here; passing it on would put the browser's stack out
    // of step.
    if (!states_.restore()) return;
    cz_canvas_restore(id_);
    // A clip carries the index of its state, which is the depth less one. A clip made at depth 3
    // has index 2, and once the depth is back to 2 it is dropped.
    std::erase_if(clips_, [this](const ClipRecord& r) { return r.depth >= states_.depth(); });
}

// Transforms and alpha change only the states; the browser learns of them with the next drawing or
// clip, which carries the full matrix.
void WebCanvas::transform(const Matrix& m) { states_.transform(m); }
void WebCanvas::setTransform(const Matrix& m) { states_.setTransform(m); }
Matrix WebCanvas::currentTransform() const { return state().ctm; }
void WebCanvas::multiplyAlpha(double alpha) { states_.multiplyAlpha(alpha); }

// The encoding includes the transform of the moment, so the clip can be replayed later whatever
// the transform is by then.
void WebCanvas::clip(std::vector<double> encoded) {
    cz_canvas_clip(id_, encoded.data(), int(encoded.size()));
    clips_.push_back({states_.depth() - 1, std::move(encoded)});
}

void WebCanvas::clipPaths(const std::vector<VectorPath>& paths) {
    if (!states_.clipPaths(paths)) return;
    std::vector<double> encoded;
    putMatrix(encoded, state().ctm);
    // Even-odd is used only if each path asks for it; a mixed or empty list goes over as nonzero.
    bool evenOdd = !paths.empty();
    std::size_t commands = 0;
    for (const VectorPath& p : paths) {
        evenOdd = evenOdd && p.evenOdd;
        commands += p.commands.size();
    }
    encoded.insert(encoded.end(), {1, evenOdd ? 1.0 : 0.0});
    // One path of all the paths' commands, so overlapping windings combine as one fill.
    VectorPath joined;
    joined.commands.reserve(commands);
    for (const VectorPath& p : paths)
        joined.commands.insert(joined.commands.end(), p.commands.begin(), p.commands.end());
    putCommands(encoded, joined);
    clip(std::move(encoded));
}

void WebCanvas::clipRect(const Rect& r) {
    if (!states_.clipRect(r)) return;
    std::vector<double> encoded;
    putMatrix(encoded, state().ctm);
    // The 0 marks a rectangle, where `clipPaths` writes 1 for a path. An empty rectangle is sent
    // with no width and height, whatever its own numbers say.
    encoded.insert(encoded.end(), {0, r.x, r.y, r.isEmpty() ? 0 : r.width, r.isEmpty() ? 0 : r.height});
    clip(std::move(encoded));
}

void WebCanvas::drawPath(const VectorPath& path) {
    if (!states_.drawable() || path.commands.empty()) return;
    const bool fill = !path.fill.isNone();
    if (!fill && !path.stroke.drawn()) return;
    std::vector<double> encoded;
    encoded.reserve(32 + path.commands.size() * 5);
    // The paints, the dashes and the commands vary in length, so the reader can only walk the
    // array from the front: matrix, alpha, fill rule, fill, stroke, commands.
    putMatrix(encoded, state().ctm);
    encoded.insert(encoded.end(), {state().alpha, path.evenOdd ? 1.0 : 0.0});
    putPaint(encoded, fill ? path.fill : Paint{});
    putStroke(encoded, path.stroke);
    putCommands(encoded, path);
    cz_canvas_draw_path(id_, encoded.data(), int(encoded.size()));
}

void WebCanvas::drawBitmap(const BitmapData& bitmap, bool smoothing) {
    if (!states_.drawable() || bitmap.width() == 0 || bitmap.height() == 0) return;
    std::vector<double> m;
    putMatrix(m, state().ctm);
    cz_canvas_draw_image(id_, pictures_->imageOf(bitmap), m.data(), state().alpha, smoothing ? 1 : 0);
}

void WebCanvas::drawText(const std::string& utf8, const TextStyle& style, double boxWidth) {
    if (!states_.drawable()) return;
    const std::string font = cssFont(style);
    TextLayout layout(utf8, style, font);
    // The colour carries only its own alpha; the state's alpha is handed over separately and must
    // not be multiplied in here as well.
    const std::string color = cssColor(style.color, 1);
    std::vector<double> m;
    putMatrix(m, state().ctm);
    // With an ascent of 15 and a line height of 19 the baselines lie at 15, 34 and 53.
    double baseline = layout.ascent;
    for (std::size_t i = 0; i < layout.lines.size(); ++i, baseline += layout.lineHeight) {
        // A blank line draws nothing, but the loop still moves the baseline on, so it keeps its
        // height.
        if (layout.lines[i].empty()) continue;
        double w = layout.widths[i];
        double x = style.align == TextStyle::Align::Left     ? 0
                   : style.align == TextStyle::Align::Center ? (boxWidth - w) / 2
                                                             : boxWidth - w;
        cz_canvas_draw_text(id_, layout.lines[i].c_str(), font.c_str(), color.c_str(), x, baseline, m.data(),
                            state().alpha);
    }
}

Point WebCanvas::measureText(const std::string& utf8, const TextStyle& style) {
    return TextLayout(utf8, style, cssFont(style)).size();
}

void WebCanvas::beginLayer() {
    // The layer covers what the clip lets through, in whole device pixels.
    Rect c = state().clip.intersected({0, 0, double(width()), double(height())});
    int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
    int x1 = int(std::ceil(c.right())), y1 = int(std::ceil(c.bottom()));
    // Edges were rounded outwards, so a clip from 10.2 to 20.5 gives a layer from 10 to 21. An
    // empty clip still opens a layer, of no size, so that the matching end call has one to close.
    if (c.isEmpty() || x1 <= x0 || y1 <= y0) x1 = x0, y1 = y0;
    cz_canvas_begin_layer(id_, x0, y0, x1 - x0, y1 - y0);
    states_.beginLayer({double(x0), double(y0), double(x1 - x0), double(y1 - y0)});
}

// Leaves the innermost layer's state and the saves left open inside it and
// returns how many saves those were (-1 with no layer open); the browser's
// layer itself is ended by the caller.
int WebCanvas::popLayer() {
    int saves = states_.endLayer();
    if (saves >= 0) std::erase_if(clips_, [this](const ClipRecord& r) { return r.depth >= states_.depth(); });
    return saves;
}

void WebCanvas::endLayer(CompositeMode mode, double alpha) {
    if (popLayer() < 0) return;
    // The alpha is that of the state below, as the layer's own has been popped. A surface that is
    // not visible gets 0, but the browser's layer must be ended all the same.
    cz_canvas_end_layer(id_, mode == CompositeMode::Erase ? 1 : 0,
                        states_.visible() ? unitFraction(alpha) * state().alpha : 0);
}

void WebCanvas::endLayerWithGlow(const GlowStyle& glow, double alpha) {
    const CanvasState* layer = states_.openLayer();
    if (!layer) return;
    // The size is taken before `popLayer`, which ends the state that `layer` points to.
    const int w = int(layer->clip.width), h = int(layer->clip.height);
    popLayer();
    if (states_.visible() && w > 0 && h > 0) {
        const std::size_t count = std::size_t(w) * h;
        std::vector<std::uint8_t> rgba(count * 4);
        std::vector<std::uint32_t> argb(count);
        // The browser's layer is still open here, so its pixels can be read and replaced before it
        // is composed. The glow works on premultiplied words, hence the conversion both ways.
        cz_canvas_layer_read(id_, rgba.data());
        WebPictures::fromRgba(rgba.data(), count, argb.data());
        applyOuterGlow(argb.data(), w, h, w, glow);
        WebPictures::toRgba(argb.data(), count, rgba.data());
        cz_canvas_layer_write(id_, rgba.data());
    }
    cz_canvas_end_layer(id_, 0, states_.visible() ? unitFraction(alpha) * state().alpha : 0);
}

std::unique_ptr<Canvas> WebCanvas::endLayerKept(double alpha, Rect& box) {
    const CanvasState* layer = states_.openLayer();
    if (!layer) return nullptr;
    box = layer->clip;
    // The layer's surface lives on as a canvas: the saves left open on it are undone.
    for (int saves = popLayer(); saves > 0; --saves) cz_canvas_restore(id_);
    int kept = cz_canvas_end_layer_kept(id_, states_.visible() ? unitFraction(alpha) * state().alpha : 0);
    // Wrapping 0 would make a second canvas over the page; any other id is destroyed by the canvas
    // that takes it.
    if (kept == 0) return nullptr;  // 0 is the page
    return std::unique_ptr<Canvas>(new WebCanvas(kept, pictures_));
}

void WebCanvas::clear(Color c) {
    // Canvas 2D can only leave a clip by restoring: unwind the open surface's
    // clipped saves, clear, then build them again.
    std::size_t base = states_.depth();
    while (base > 1 && !states_.at(base - 1).layer) --base;
    // `base` stops at the innermost layer's state, or at the bottom one, so the restores stay on
    // the open surface. With four states and the layer second, `base` is 2: two restores, then the
    // states at 2 and 3 are built again.
    for (std::size_t i = states_.depth(); i > base; --i) cz_canvas_restore(id_);
    cz_canvas_clear(id_, c.r, c.g, c.b, unitFraction(c.a));
    for (std::size_t depth = base; depth < states_.depth(); ++depth) {
        cz_canvas_save(id_);
        // Records are kept in the order they were made, so each state gets its clips back in that
        // order. `states_` itself is untouched throughout.
        for (const ClipRecord& r : clips_)
            if (r.depth == depth) cz_canvas_clip(id_, r.encoded.data(), int(r.encoded.size()));
    }
}

std::unique_ptr<Canvas> WebCanvas::createOffscreen(int width, int height) {
    // The new canvas holds a share of `pictures_`, which therefore lives until the last of these
    // canvases is gone.
    return std::unique_ptr<Canvas>(new WebCanvas(cz_canvas_create(std::max(0, width), std::max(0, height)), pictures_));
}

void WebCanvas::drawCanvas(const Canvas& source, double deviceX, double deviceY) {
    // The position is in device pixels, so the current transform plays no part here and only the
    // alpha applies.
    if (!states_.visible()) return;
    if (auto* same = dynamic_cast<const WebCanvas*>(&source)) {
        cz_canvas_draw_canvas(id_, same->id_, deviceX, deviceY, state().alpha);
        return;
    }
    BitmapData pixels = source.snapshot();
    std::vector<double> m;
    putMatrix(m, Matrix::translation(deviceX, deviceY));
    cz_canvas_draw_image(id_, pictures_->imageOf(pixels), m.data(), state().alpha, 0);
}

void WebCanvas::drawCanvasTransformed(const Canvas& source, bool smoothing) {
    auto* same = dynamic_cast<const WebCanvas*>(&source);
    // A canvas of another kind has no browser id to draw from, so the base class handles it.
    if (!same) return Canvas::drawCanvasTransformed(source, smoothing);
    if (!states_.drawable() || same->width() == 0 || same->height() == 0) return;
    std::vector<double> m;
    putMatrix(m, state().ctm);
    cz_canvas_draw_canvas_transformed(id_, same->id_, m.data(), state().alpha, smoothing ? 1 : 0);
}

BitmapData WebCanvas::snapshot() const {
    BitmapData out(width(), height());
    const std::size_t count = std::size_t(out.width()) * out.height();
    if (count == 0) return out;
    std::vector<std::uint8_t> rgba(count * 4);
    cz_canvas_read(id_, rgba.data());
    WebPictures::fromRgba(rgba.data(), count, out.mutableData());
    return out;
}

void WebCanvas::sweepPictures() { pictures_->sweep(); }

}  // namespace cz
