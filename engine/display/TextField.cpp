#include "TextField.h"

#include <algorithm>

namespace cz {

namespace {
// The measurer belongs to the process's one renderer, installed once at start-up.
TextField::Measurer& measurer() {
    static TextField::Measurer m;
    return m;
}

// Without a renderer: about half an em a character, which keeps layout sane in tests.
Point estimate(const std::string& text, double size) {
    size_t lines = 1, longest = 0, current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
            continue;
        }
        if ((c & 0xC0) != 0x80) ++current;  // count code points, not bytes
    }
    longest = std::max(longest, current);
    return {double(longest) * size * 0.55, double(lines) * size * 1.2};
}
}  // namespace

void TextField::setMeasurer(Measurer m) { measurer() = std::move(m); }

Point TextField::textSize() const {
    if (text_.empty()) return {0, size_ * 1.2};
    if (measurer()) return measurer()(text_, font_, size_);
    return estimate(text_, size_);
}

Rect TextField::boundsIn(const Matrix& m) const {
    Point s = textSize();
    double w = boxWidth_ > 0 ? boxWidth_ : s.x;
    return m.transformRect({0, 0, w, s.y});
}

}  // namespace cz
