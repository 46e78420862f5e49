#include "CairoText.h"

#include <algorithm>
#include <cmath>

namespace cz {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Malformed sequences become U+FFFD: cairo refuses invalid UTF-8 by putting the
// whole context into an error state that no later call clears.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0 && i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb >> 6) == 2;
            c = (c << 6) | (cb & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        ok = ok && c >= kMin[extra] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        out.push_back(ok ? c : kReplacement);
        i += ok ? extra + 1 : 1;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool usableSize(double size) { return std::isfinite(size) && size > 0; }
}  // namespace

CairoText::CairoText(cairo_t* cr, FontFaces& faces, const std::string& utf8, const TextStyle& style)
    : cr_(cr), style_(style) {
    const FontFace& main = faces.load(style.fontFile);
    const FontFace* fallback = style.fallbackFontFile.empty() ? nullptr : &faces.load(style.fallbackFontFile);
    if (!usableSize(style.size) || utf8.empty()) return;

    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    useFace(main.cairo);
    cairo_font_extents_t metrics;
    cairo_font_extents(cr_, &metrics);
    ascent_ = metrics.ascent;
    lineHeight_ = metrics.height;
    layOut(decodeUtf8(utf8), main, fallback);
    cairo_restore(cr_);
}

void CairoText::useFace(cairo_font_face_t* face) const {
    cairo_set_font_face(cr_, face);
    cairo_set_font_size(cr_, style_.size);
    // Grey antialiasing and no hinting: the same pixels on every display and scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

void CairoText::layOut(const std::u32string& text, const FontFace& main, const FontFace* fallback) {
    lines_.emplace_back();
    auto finishRun = [&] {
        Line& line = lines_.back();
        if (line.runs.empty() || line.runs.back().utf8.empty()) return;
        Run& run = line.runs.back();
        useFace(run.face);
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, run.utf8.c_str(), &extents);
        line.width = run.x + extents.x_advance;
    };
    for (char32_t c : text) {
        if (c == '\n') {
            finishRun();
            lines_.emplace_back();
            continue;
        }
        if (c == '\t') c = ' ';
        if (c < 0x20 || c == 0x7F) continue;
        cairo_font_face_t* face = !main.hasGlyph(c) && fallback && fallback->hasGlyph(c) ? fallback->cairo : main.cairo;
        Line& line = lines_.back();
        if (line.runs.empty() || line.runs.back().face != face) {
            finishRun();
            line.runs.push_back({face, {}, line.width});
        }
        appendUtf8(line.runs.back().utf8, c);
    }
    finishRun();
}

Point CairoText::size() const {
    double width = 0;
    for (const Line& line : lines_) width = std::max(width, line.width);
    return {width, lines_.size() * lineHeight_};
}

void CairoText::draw(double boxWidth) const {
    double baseline = ascent_;
    for (const Line& line : lines_) {
        double x = style_.align == TextStyle::Align::Left     ? 0
                   : style_.align == TextStyle::Align::Center ? (boxWidth - line.width) / 2
                                                              : boxWidth - line.width;
        for (const Run& run : line.runs) {
            useFace(run.face);
            cairo_move_to(cr_, x + run.x, baseline);
            cairo_show_text(cr_, run.utf8.c_str());
        }
        baseline += lineHeight_;
    }
    cairo_new_path(cr_);
}

}  // namespace cz
