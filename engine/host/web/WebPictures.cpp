/*
 * Uploads a bitmap when it is first asked for and returns the same browser image while its address
 * and version stay the same. Each use stamps the entry with a frame count that `sweep` advances,
 * and entries with too old a stamp are destroyed.
 */
#include "WebPictures.h"

#include <algorithm>

#include "WebBridge.h"

namespace cz {

WebPictures::~WebPictures() {
    for (auto& [key, up] : images_) cz_image_destroy(up.image);
}

int WebPictures::imageOf(const BitmapData& bitmap) {
    auto key = std::make_pair(&bitmap, bitmap.version());
    if (auto it = images_.find(key); it != images_.end()) {
        it->second.lastUsed = frame_;
        return it->second.image;
    }
    // An older version of the same picture is of no more use.
    for (auto it = images_.lower_bound({&bitmap, 0}); it != images_.end() && it->first.first == &bitmap;) {
        cz_image_destroy(it->second.image);
        it = images_.erase(it);
    }
    const std::size_t count = std::size_t(bitmap.width()) * bitmap.height();
    std::vector<std::uint8_t> rgba(count * 4);
    toRgba(bitmap.data(), count, rgba.data());
    int image = cz_image_create(rgba.data(), bitmap.width(), bitmap.height());
    images_.emplace(key, Uploaded{image, frame_});
    return image;
}

void WebPictures::sweep() {
    ++frame_;
    std::erase_if(images_, [this](auto& entry) {
        // A picture last used at frame 10 goes when the count reaches 310.
        if (frame_ - entry.second.lastUsed < kKeepFrames) return false;
        cz_image_destroy(entry.second.image);
        return true;
    });
}

void WebPictures::toRgba(const std::uint32_t* argb, std::size_t count, std::uint8_t* rgba) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = argb[i], a = p >> 24;
        // Divides the alpha back out, rounding to nearest: 64 at alpha 128 gives 128. Alpha 0 must
        // not be divided by, and a channel above its alpha is capped at 255.
        auto straight = [a](std::uint32_t v) {
            return a == 0 ? 0 : std::uint8_t(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
        };
        rgba[4 * i] = straight((p >> 16) & 255);
        rgba[4 * i + 1] = straight((p >> 8) & 255);
        rgba[4 * i + 2] = straight(p & 255);
        rgba[4 * i + 3] = std::uint8_t(a);
    }
}

void WebPictures::fromRgba(const std::uint8_t* rgba, std::size_t count, std::uint32_t* argb) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t a = rgba[4 * i + 3];
        // Multiplies the alpha in: 128 at alpha 128 gives 16511 / 255, which is 64.
        auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
        argb[i] = a << 24 | pre(rgba[4 * i]) << 16 | pre(rgba[4 * i + 1]) << 8 | pre(rgba[4 * i + 2]);
    }
}

}  // namespace cz
