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

TextStyle textStyleOf(const TextField& t, const Fonts& fonts) {
    TextStyle st;
    st.fontFile = fonts.file(t.font());
    st.fallbackFontFile = fonts.file("cjk");
    st.size = t.size();
    st.color = Color::fromRgb(t.color());
    st.align = t.align() == TextAlign::Center  ? TextStyle::Align::Center
               : t.align() == TextAlign::Right ? TextStyle::Align::Right
                                               : TextStyle::Align::Left;
    return st;
}

void drawContent(const DisplayObject& o, Canvas& c, const Matrix& m, const Fonts& fonts) {
    c.setTransform(m);
    if (const Graphics* g = graphicsOf(o)) {
        for (auto& p : g->paths()) c.drawPath(p);
    } else if (auto* t = dynamic_cast<const TextField*>(&o)) {
        double box = t->boxWidth() > 0 ? t->boxWidth() : t->textSize().x;
        c.drawText(t->text(), textStyleOf(*t, fonts), box);
    } else if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
        if (b->bitmapData()) c.drawBitmap(*b->bitmapData(), b->smoothing());
    }
}

bool rasterisable(const DisplayObject& o) { return graphicsOf(o) != nullptr; }

}  // namespace cz
