// The Canvas over a cairo image surface: premultiplied ARGB32, either owned by
// the canvas or the pixels of a BitmapData drawn into in place. Main thread only.
//
// cairo puts a context into a permanent error state on a bad call (a restore
// without a save, a matrix that cannot be inverted, an invalid dash, malformed
// UTF-8); this class keeps its own state stack (`CanvasStates`) so that such
// calls are absorbed here instead: a zero scale draws nothing until the
// transform changes, unpaired restores and layer ends are ignored.
#pragma once

#include <cairo.h>
#include <pixman.h>

#include <memory>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasStates.h"
#include "engine/render/cairo/FontFaces.h"
#include "engine/render/cairo/RadialField.h"

namespace cz {

class CairoCanvas final : public Canvas {
public:
    // A transparent canvas with pixels of its own. Without a font cache it makes
    // one; offscreen canvases it creates share it.
    CairoCanvas(int width, int height, std::shared_ptr<FontFaces> fonts = nullptr);
    // Draws into `target`'s pixels, which must stay alive (and keep their size)
    // while the canvas lives. Every drawing call bumps the bitmap's version.
    explicit CairoCanvas(BitmapData& target, std::shared_ptr<FontFaces> fonts = nullptr);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    int width() const override;
    int height() const override;

    void save() override;
    void restore() override;
    void transform(const Matrix& m) override;
    void setTransform(const Matrix& m) override;
    Matrix currentTransform() const override;
    void multiplyAlpha(double alpha) override;

    void clipPaths(const std::vector<VectorPath>& paths) override;
    void clipRect(const Rect& r) override;

    void drawPath(const VectorPath& path) override;
    void drawBitmap(const BitmapData& bitmap, bool smoothing) override;
    // FontError when a font file of the style cannot be loaded; nothing is drawn then.
    void drawText(const std::string& utf8, const TextStyle& style, double boxWidth) override;
    Point measureText(const std::string& utf8, const TextStyle& style) override;

    void beginLayer() override;
    void endLayer(CompositeMode mode, double alpha) override;
    void endLayerWithGlow(const GlowStyle& glow, double alpha) override;
    std::unique_ptr<Canvas> endLayerKept(double alpha, Rect& box) override;

    void clear(Color c) override;

    std::unique_ptr<Canvas> createOffscreen(int width, int height) override;
    void drawCanvas(const Canvas& source, double deviceX, double deviceY) override;
    void drawCanvasTransformed(const Canvas& source, bool smoothing) override;
    BitmapData snapshot() const override;

private:
    CairoCanvas(cairo_surface_t* surface, BitmapData* target, std::shared_ptr<FontFaces> fonts);

    const CanvasState& state() const { return states_.top(); }
    void changed();

    void applyTransform();
    void appendPath(const VectorPath& path);
    void setSource(const Paint& paint);
    void setFillSource(const VectorPath& path);
    void setStroke(const Stroke& stroke);
    void paintAtDevice(cairo_surface_t* source, double x, double y);
    bool blitAtDevice(const CairoCanvas& source, double x, double y);
    pixman_image_t* pixels() const;
    void paintTransformed(cairo_surface_t* source, bool smoothing);
    cairo_pattern_t* popLayer();
    void composeLayer(cairo_pattern_t* layer, cairo_operator_t op, double alpha);

    std::shared_ptr<FontFaces> fonts_;
    BitmapData* target_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    CanvasStates states_;
    mutable pixman_image_t* pixels_ = nullptr;  // the surface's pixels as pixman sees them
    RadialField radial_;
};

}  // namespace cz
