// A line or block of text in a box. The box is `boxWidth` wide (0: as wide as
// the text) and aligned inside it; the measured size comes from the renderer's
// text measurer, installed in the runtime, so that layout matches drawing.
#pragma once

#include <functional>
#include <string>

#include "DisplayObject.h"

namespace cz {

enum class TextAlign { Left, Center, Right };

class TextField : public DisplayObject {
public:
    // Measures laid-out text: width and height in text units.
    using Measurer = std::function<Point(const std::string& text, const std::string& font, double size)>;

    const char* typeName() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    void setText(std::string t) {
        if (t != text_) {
            text_ = std::move(t);
            contentChanged();
        }
    }
    // A family of the font registry: "sans", "sans-bold" or "cjk".
    const std::string& font() const { return font_; }
    void setFont(std::string f) {
        font_ = std::move(f);
        contentChanged();
    }
    double size() const { return size_; }
    void setSize(double s) {
        size_ = s;
        contentChanged();
    }
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) {
        color_ = rgb;
        contentChanged();
    }
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a) {
        align_ = a;
        contentChanged();
    }
    double boxWidth() const { return boxWidth_; }
    void setBoxWidth(double w) {
        boxWidth_ = w;
        contentChanged();
    }

    // Size of the text as laid out; an estimate when no measurer is installed.
    Point textSize() const;
    static void setMeasurer(Measurer m);

    Rect boundsIn(const Matrix& m) const override;
    bool hitTestLocal(Point p) const override { return localBounds().contains(p.x, p.y); }

private:
    std::string text_, font_ = "sans";
    double size_ = 40, boxWidth_ = 0;
    std::uint32_t color_ = 0x4a3b2f;
    TextAlign align_ = TextAlign::Left;
};

}  // namespace cz
