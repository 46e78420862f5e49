/*
 * Measures text once, in the constructor, and replays the stored runs in draw. The constructor
 * takes ascent and line height from the main face alone; layOut then records where each run starts
 * and how wide each line is, and size and draw only read those. The font is state of the shared
 * cairo context, so useFace runs again before each measuring or showing step.
 */
#include "CairoText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextLines.h"

namespace cz {

namespace {
bool usableSize(double size) { return std::isfinite(size) && size > 0; }
}  // namespace

CairoText::CairoText(cairo_t* cr, FontFaces& faces, const std::string& utf8, const TextStyle& style)
    : cr_(cr), style_(style) {
    const FontFace& main = faces.load(style.fontFile);
    const FontFace* fallback = style.fallbackFontFile.empty() ? nullptr : &faces.load(style.fallbackFontFile);
    // Both faces are loaded by now, so a bad font file throws even for empty text. Returning here
    // leaves no lines: size gives 0 by 0 and draw shows nothing.
    if (!usableSize(style.size) || utf8.empty()) return;

    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    useFace(main.cairo);
    cairo_font_extents_t metrics;
    cairo_font_extents(cr_, &metrics);
    ascent_ = metrics.ascent;
    lineHeight_ = metrics.height;
    layOut(textLines(utf8), main, fallback);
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

void CairoText::layOut(const std::vector<std::u32string>& text, const FontFace& main, const FontFace* fallback) {
    // Measures the last run and moves the line's width to its end: a run at 30 that advances by 12
    // makes the width 42.
    auto finishRun = [&] {
        Line& line = lines_.back();
        if (line.runs.empty() || line.runs.back().utf8.empty()) return;
        Run& run = line.runs.back();
        useFace(run.face);
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, run.utf8.c_str(), &extents);
        line.width = run.x + extents.x_advance;
    };
    for (const std::u32string& chars : text) {
        lines_.emplace_back();
        for (char32_t c : chars) {
            // A character that neither face has stays with the main face, so it does not cut the
            // run.
            cairo_font_face_t* face =
                !main.hasGlyph(c) && fallback && fallback->hasGlyph(c) ? fallback->cairo : main.cairo;
            Line& line = lines_.back();
            if (line.runs.empty() || line.runs.back().face != face) {
                // Must come before the push: the new run starts at line.width, which is right only
                // once the previous run is measured.
                finishRun();
                line.runs.push_back({face, {}, line.width});
            }
            appendUtf8(line.runs.back().utf8, c);
        }
        finishRun();
    }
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
    // Showing text leaves a current point behind, which the caller's next path would otherwise
    // start from.
    cairo_new_path(cr_);
}

}  // namespace cz
