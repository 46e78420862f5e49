// One piece of text laid out for cairo: lines split on '\n', each line cut into
// runs that share a font face, a character taking the fallback face when the main
// face has no glyph for it. Layout is measured without the canvas transform and
// with unhinted metrics, so a text's size does not change with the scale it is
// drawn at. Built, used and dropped within one canvas call.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/cairo/FontFaces.h"

namespace cz {

class CairoText {
public:
    // Loads the style's faces (FontError when one cannot be loaded) and lays out.
    CairoText(cairo_t* cr, FontFaces& faces, const std::string& utf8, const TextStyle& style);

    // Widest line by the number of lines times the line height.
    Point size() const;
    // Draws with cr's current source and transform: the first line's top at y = 0,
    // each line aligned within [0, boxWidth].
    void draw(double boxWidth) const;

private:
    struct Run {
        cairo_font_face_t* face;
        std::string utf8;
        double x;  // from the line's start
    };
    struct Line {
        std::vector<Run> runs;
        double width = 0;
    };

    void useFace(cairo_font_face_t* face) const;
    void layOut(const std::vector<std::u32string>& lines, const FontFace& main, const FontFace* fallback);

    cairo_t* cr_;
    TextStyle style_;
    double ascent_ = 0, lineHeight_ = 0;
    std::vector<Line> lines_;
};

}  // namespace cz
