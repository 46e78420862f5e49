// The drawing surface that the display-tree renderer walks into. It is the only
// thing the renderer knows about pixels: cairo implements it today, and a browser
// backend over Canvas 2D can implement it without touching the tree walker.
//
// State follows the usual save/restore model: `save` pushes the transform, clip
// and global alpha; `restore` pops them. Transforms compose onto the current one.
// Calls that do not pair up (a `restore` without its `save`, an `endLayer` without
// its `beginLayer`) are ignored, so a renderer fault never leaves the surface unusable.
// A canvas belongs to the thread that draws the frame (the main thread).
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/display/BitmapData.h"
#include "engine/display/VectorPath.h"

namespace cz {

enum class CompositeMode {
    Normal,  // source over
    Erase,   // clears the destination where the source is opaque (destination out)
};

struct TextStyle {
    std::string fontFile;  // absolute path of a TrueType/OpenType file
    // Characters that `fontFile` has no glyph for are drawn from this file, one by
    // one (Chinese inside a Latin string). Empty: no fallback.
    std::string fallbackFontFile;
    double size = 24;
    Color color;
    enum class Align { Left, Center, Right } align = Align::Left;
};

struct GlowStyle {
    Color color;
    double blurX = 6, blurY = 6;  // in device pixels
    double strength = 2;

    // The blur is this many box passes of `boxRadius` (whole pixels; blur capped at 255).
    static constexpr int kBlurPasses = 3;
    static int boxRadius(double blur) { return std::isfinite(blur) && blur > 0 ? int(std::min(blur, 255.0) / 2) : 0; }
    // How far the glow reaches past the shape, in device pixels: a layer whose clip
    // is tighter than the shape's bounds grown by this cuts the glow off.
    Point reach() const { return {double(kBlurPasses * boxRadius(blurX)), double(kBlurPasses * boxRadius(blurY))}; }
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int width() const = 0;  // device pixels
    virtual int height() const = 0;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void transform(const Matrix& m) = 0;     // m applied before the current one
    virtual void setTransform(const Matrix& m) = 0;  // device transform replaced
    virtual Matrix currentTransform() const = 0;
    virtual void multiplyAlpha(double alpha) = 0;  // global alpha for what follows

    // Intersects the clip with the filled area of the given paths (their own paint
    // is ignored), in the current transform.
    virtual void clipPaths(const std::vector<VectorPath>& paths) = 0;
    virtual void clipRect(const Rect& r) = 0;

    virtual void drawPath(const VectorPath& path) = 0;
    virtual void drawBitmap(const BitmapData& bitmap, bool smoothing) = 0;  // at (0,0), 1 unit a pixel
    // Text laid out in a box of the given width starting at (0,0), top of the first line.
    virtual void drawText(const std::string& utf8, const TextStyle& style, double boxWidth) = 0;
    // Measured size of laid-out text, in text units.
    virtual Point measureText(const std::string& utf8, const TextStyle& style) = 0;

    // Offscreen groups: everything drawn between begin and end is composed into a
    // transparent layer, then put onto what lies below with the mode and alpha.
    // Inside a layer the global alpha starts again at 1; the alpha in force at
    // `beginLayer` applies to the layer as a whole when it ends. A layer costs a
    // surface the size of the current clip's device extents, so clip first.
    virtual void beginLayer() = 0;
    virtual void endLayer(CompositeMode mode, double alpha) = 0;
    // Ends a layer by drawing a blurred, coloured copy of its alpha behind it
    // (an outer glow), then the layer itself.
    virtual void endLayerWithGlow(const GlowStyle& glow, double alpha) = 0;
    // Ends a layer as `endLayer(CompositeMode::Normal, alpha)` does and hands
    // its pixels back: a canvas of this backend the size of the layer's box,
    // whose corner lies at `box` (device pixels). Put again with `drawCanvas`
    // at that corner, under the same clip and alpha, it composes as the layer
    // did, so a group that only fades need not be drawn again. Null when no
    // layer is open (nothing is done then) or the backend cannot keep it.
    virtual std::unique_ptr<Canvas> endLayerKept(double alpha, Rect& box) = 0;

    virtual void clear(Color c) = 0;  // the whole surface, ignoring clip and transform

    // A new transparent canvas of the same backend (and sharing its font cache), for
    // caching rendered content. Costs width*height*4 bytes, cleared.
    virtual std::unique_ptr<Canvas> createOffscreen(int width, int height) = 0;
    // Puts `source`'s pixels onto this canvas with their top-left corner at a device
    // position, ignoring the transform but honouring the clip, the global alpha and
    // any open layer. Whole-pixel positions copy the pixels exactly. Cheapest with a
    // source from `createOffscreen`; any other canvas goes through `snapshot`.
    virtual void drawCanvas(const Canvas& source, double deviceX, double deviceY) = 0;
    // Draws `source`'s pixels at (0,0), one unit a pixel, in the current
    // transform, smoothed (bilinear) or not, honouring the clip, the global
    // alpha and any open layer: a cached picture shown moved, turned or
    // scaled. Backends with a direct path override it; this one copies the
    // pixels through `snapshot`.
    virtual void drawCanvasTransformed(const Canvas& source, bool smoothing) {
        drawBitmap(source.snapshot(), smoothing);
    }
    // A copy of the canvas's own pixels (an open layer is not part of them yet).
    virtual BitmapData snapshot() const = 0;
};

}  // namespace cz
