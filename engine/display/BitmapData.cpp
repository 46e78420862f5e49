/*
 * Keeps pixels premultiplied and converts at the boundary: straight colours are multiplied on the
 * way in and divided on the way out. Pictures without transparency have alpha forced to 255 before
 * each write here.
 */
#include "BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace cz {

namespace {
std::uint32_t premultiply(Argb c) {
    std::uint32_t a = c >> 24;
    auto ch = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (ch((c >> 16) & 255) << 16) | (ch((c >> 8) & 255) << 8) | ch(c & 255);
}
Argb unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    // Rounding can lose a step: channel 200 at alpha 128 is stored as 100 and reads back as 199.
    // The cap covers stored channels larger than their alpha.
    auto ch = [a](std::uint32_t v) { return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 255) << 16) | (ch((p >> 8) & 255) << 8) | ch(p & 255);
}
}  // namespace

std::uint64_t BitmapData::nextVersion() {
    // Atomic, so that pictures made on different threads draw different numbers.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

BitmapData::BitmapData(int width, int height, bool transparent, Argb fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      transparent_(transparent),
      pixels_(static_cast<size_t>(width_) * height_, premultiply(transparent ? fill : (fill | 0xff000000u))) {}

Argb BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, Argb argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = premultiply(transparent_ ? argb : (argb | 0xff000000u));
    ++version_;
}

void BitmapData::fillRect(const Rect& r, Argb argb) {
    // Clipping first keeps the rounded edges inside the pixel array.
    Rect c = r.intersected({0, 0, double(width_), double(height_)});
    if (c.isEmpty()) return;
    std::uint32_t p = premultiply(transparent_ ? argb : (argb | 0xff000000u));
    // Partly covered pixels are filled whole: x from 1.5 to 3.5 fills columns 1 to 3.
    int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
    int x1 = int(std::ceil(c.right())), y1 = int(std::ceil(c.bottom()));
    for (int y = y0; y < y1; ++y)
        std::fill(pixels_.begin() + size_t(y) * width_ + x0, pixels_.begin() + size_t(y) * width_ + x1, p);
    ++version_;
}

}  // namespace cz
