// A picture held as pixels: 32-bit premultiplied ARGB, row-major, no padding
// (the layout cairo and most canvases take directly). `version` grows with every
// change so that renderers can tell a cached copy is stale.
#pragma once

#include <cstdint>
#include <vector>

#include "VectorPath.h"

namespace cz {

class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, Argb fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    std::uint64_t version() const { return version_; }

    // Straight (not premultiplied) 0xAARRGGBB; points outside read as 0.
    Argb getPixel32(int x, int y) const;
    void setPixel32(int x, int y, Argb argb);
    void fillRect(const Rect& r, Argb argb);

    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t* mutableData() {
        ++version_;
        return pixels_.data();
    }
    void touch() { ++version_; }

private:
    int width_, height_;
    bool transparent_;
    std::uint64_t version_ = 1;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace cz
