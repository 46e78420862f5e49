// The Canvas over the browser's Canvas 2D: the page's canvas, or an offscreen
// one made by `createOffscreen` for the renderer's rasters. Main thread only.
//
// The state (transform, global alpha, what the clip allows, open layers) is
// kept here in `CanvasStates`, as the cairo backend keeps it, so that a bad
// call (a restore without a save, a transform that cannot be inverted) is
// absorbed before it reaches the browser, and so that each drawing call hands
// its full device transform and alpha across at once. A layer is an offscreen
// canvas the size of the clip's device bounds, composed back onto the surface
// below under that surface's clip; the glow runs the shared C++ glow over the
// layer's pixels.
// Text is laid out here (lines, alignment, the fonts' own line height) and
// drawn by the browser with the packaged fonts, the fallback font taking each
// character the main font lacks. Pictures are uploaded once per version.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasStates.h"

namespace cz {

class WebPictures;

// The CSS family under which the page registers a packaged font file.
std::string webFontFamily(const std::string& file);

class WebCanvas final : public Canvas {
public:
    // The page's canvas, at the size the page gave it.
    static std::unique_ptr<WebCanvas> page();
    ~WebCanvas() override;
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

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

    // Drops uploaded pictures that no drawing has used for a while; the host calls it once a frame.
    void sweepPictures();
    // Gives the page's canvas a new size, which clears it and starts its state afresh.
    void resizePage(int width, int height);

private:
    // A clip as it was made, for `clear`, which must work outside the clip and so
    // rebuilds the browser's clip stack of the open surface afterwards.
    struct ClipRecord {
        std::size_t depth;  // the state it belongs to
        std::vector<double> encoded;
    };

    WebCanvas(int id, std::shared_ptr<WebPictures> pictures);

    const CanvasState& state() const { return states_.top(); }
    void clip(std::vector<double> encoded);
    int popLayer();

    int id_;
    std::shared_ptr<WebPictures> pictures_;
    CanvasStates states_;
    std::vector<ClipRecord> clips_;
};

}  // namespace cz
