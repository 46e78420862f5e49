// A picture held as pixels: 32-bit premultiplied ARGB, row-major, no padding
// (the layout cairo and most canvases take directly). `version` is a stamp that
// no other picture of the process has had, renewed by every change, so that a
// renderer can tell a cached copy is stale, even of a new picture that happens
// to live where an old one did.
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
        touch();
        return pixels_.data();
    }
    void touch() { version_ = nextVersion(); }

private:
    static std::uint64_t nextVersion();

    int width_, height_;
    bool transparent_;
    std::uint64_t version_ = nextVersion();
    std::vector<std::uint32_t> pixels_;
};

}  // namespace cz
