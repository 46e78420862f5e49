/*
 * Turns one display object's own content into canvas calls, and answers what the renderer asks
 * before choosing how to draw it. Vector art goes through `drawPaths`, while `drawContent` itself
 * handles text and bitmaps. Drawing leaves the given transform set on the canvas.
 */
#include "DrawContent.h"

#include "engine/display/Bitmap.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace cz {

const Graphics* graphicsOf(const DisplayObject& o) {
    if (auto* s = dynamic_cast<const Shape*>(&o)) return &s->graphics();
    if (auto* s = dynamic_cast<const Sprite*>(&o)) return &s->graphics();
    return nullptr;
}

TextStyle fontStyle(const Fonts& fonts, const std::string& font, double size) {
    TextStyle st;
    st.fontFile = fonts.file(font);
    // Looked up for every style, so a missing CJK file throws FontError even when the text needs
    // no fallback.
    st.fallbackFontFile = fonts.file("cjk");
    st.size = size;
    return st;
}

TextStyle textStyleOf(const TextField& t, const Fonts& fonts) {
    TextStyle st = fontStyle(fonts, t.font(), t.size());
    st.color = Color::fromRgb(t.color());
    st.align = t.align() == TextAlign::Center  ? TextStyle::Align::Center
               : t.align() == TextAlign::Right ? TextStyle::Align::Right
                                               : TextStyle::Align::Left;
    return st;
}

void drawContent(const DisplayObject& o, Canvas& c, const Matrix& m, const Fonts& fonts) {
    if (const Graphics* g = graphicsOf(o)) return drawPaths(c, m, *g, 0, g->paths().size());
    c.setTransform(m);
    if (auto* t = dynamic_cast<const TextField*>(&o)) {
        // Without a positive box width the measured text width serves as the box that alignment
        // works in.
        double box = t->boxWidth() > 0 ? t->boxWidth() : t->textSize().x;
        c.drawText(t->text(), textStyleOf(*t, fonts), box);
    } else if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
        if (b->bitmapData()) c.drawBitmap(*b->bitmapData(), b->smoothing());
    }
}

void drawPaths(Canvas& c, const Matrix& m, const Graphics& g, size_t from, size_t to) {
    c.setTransform(m);
    // A `to` past the end stops at the last path, and an empty range only sets the transform.
    for (size_t k = from; k < to && k < g.paths().size(); ++k) c.drawPath(g.paths()[k]);
}

bool drawnInSeveralParts(const Graphics& g) {
    const auto& paths = g.paths();
    // A single path with both a fill and a drawn stroke counts as several, since one is painted
    // over the other.
    return paths.size() > 1 || (paths.size() == 1 && !paths[0].fill.isNone() && paths[0].stroke.drawn());
}

bool rasterisable(const DisplayObject& o) { return graphicsOf(o) != nullptr; }

bool plainRectangles(const Graphics& g, const Matrix& m) {
    if (m.b != 0 || m.c != 0 || g.paths().empty() || g.paths().size() > 4) return false;
    for (const VectorPath& p : g.paths()) {
        if (p.fill.kind != Paint::Kind::Solid || !p.stroke.paint.isNone()) return false;
        const auto& c = p.commands;
        if (c.size() < 4 || c.size() > 6 || c.front().op != PathCommand::Op::Move) return false;
        Point at = c.front().p[0];
        for (size_t i = 1; i < c.size(); ++i) {
            if (c[i].op == PathCommand::Op::Close) continue;
            if (c[i].op != PathCommand::Op::Line) return false;
            Point to = c[i].p[0];
            // A line may change x or y but not both: (0,0) to (10,0) passes, (0,0) to (10,5) makes
            // the whole drawing fail.
            if (to.x != at.x && to.y != at.y) return false;
            at = to;
        }
    }
    return true;
}

}  // namespace cz
