// What one display object draws itself, straight onto a canvas: a shape's or
// sprite's vector paths, a text field's text, a bitmap's pixels. Children,
// masks, alpha and groups are the tree walker's business.
#pragma once

#include <string>

#include "Canvas.h"
#include "Fonts.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Graphics.h"

namespace cz {

class TextField;

// The vector drawing of a shape or sprite; null for anything else.
const Graphics* graphicsOf(const DisplayObject& o);
// Text in `font` at `size`, falling back to the CJK face for what it lacks.
TextStyle fontStyle(const Fonts& fonts, const std::string& font, double size);
TextStyle textStyleOf(const TextField& t, const Fonts& fonts);
// Draws the object's own content with `m` mapping its space to the canvas's device pixels.
void drawContent(const DisplayObject& o, Canvas& c, const Matrix& m, const Fonts& fonts);
// Draws paths `from` to `to` (exclusive) of `g` under `m`.
void drawPaths(Canvas& c, const Matrix& m, const Graphics& g, size_t from, size_t to);
// Whether `g` is drawn in more than one fill or stroke.
bool drawnInSeveralParts(const Graphics& g);

// Draws what `draw` draws as one piece when `needed`: into a layer over
// `bounds` (device pixels), which is then composed through the clip in force.
// Under a mask, an object drawn in several fills and strokes (a painting's
// strokes over its bake) then meets the soft edge of the mask once, as a
// picture of it does, not once for each of them: where a hundred strokes
// cross the edge, each would darken it a little more.
template <class Draw>
void drawAsOnePiece(Canvas& c, bool needed, const Rect& bounds, Draw&& draw) {
    if (!needed) return draw();
    c.save();
    c.setTransform(Matrix{});
    c.clipRect(bounds);
    c.beginLayer();
    draw();
    c.endLayer(CompositeMode::Normal, 1);
    c.restore();
}
// Whether the object's own content is vector art, which the renderer keeps as
// rasters. Text is drawn as it is each time: cairo puts each glyph at a whole
// pixel, and where a glyph lies half way between two, the same text drawn
// into a raster at another whole-pixel offset can land one pixel apart from
// the text drawn in place; cached glyphs make drawing it cheap anyway.
bool rasterisable(const DisplayObject& o);
// Whether `g` under `m` is a few plain rectangles (solid fills, no strokes, on
// the pixel axes): filling them costs no more than copying a raster of them
// (a backdrop, a dimming veil), so they get none.
bool plainRectangles(const Graphics& g, const Matrix& m);

}  // namespace cz
