/*
 * Turns UTF-8 into lines of code points in two passes: `decodeUtf8` makes code points, then
 * `textLines` splits and filters them. `appendUtf8` goes the other way, one code point at a time.
 */
#include "TextLines.h"

namespace cz {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Malformed sequences become U+FFFD: a canvas may refuse invalid UTF-8 outright
// (cairo then puts the whole context into an error state that no later call clears).
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the count of continuation bytes: 0xE2 >> 4 is 14, so 2
        // follow. A stray continuation byte gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0 && i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb >> 6) == 2;
            c = (c << 6) | (cb & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past U+10FFFF: C0 80 decodes to 0, below
        // the 0x80 that two bytes need.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        ok = ok && c >= kMin[extra] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        out.push_back(ok ? c : kReplacement);
        // A bad sequence is left one byte at a time, so a cut-off E2 82 gives two U+FFFD.
        i += ok ? extra + 1 : 1;
    }
    return out;
}
}  // namespace

std::vector<std::u32string> textLines(const std::string& utf8) {
    // Starting with one line makes empty text one empty line, and "a\n" two lines.
    std::vector<std::u32string> lines(1);
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        if (c == '\t') c = ' ';
        if (c < 0x20 || c == 0x7F) continue;
        lines.back().push_back(c);
    }
    return lines;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC.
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

}  // namespace cz
