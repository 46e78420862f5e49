// The pictures a family of web canvases has uploaded to the browser: one image
// per BitmapData version, so a picture drawn every frame crosses over once.
// Images that no draw has asked for in a few seconds of frames are dropped.
// Shared by a canvas and the offscreen canvases it creates; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/display/BitmapData.h"

namespace cz {

class WebPictures {
public:
    WebPictures() = default;
    ~WebPictures();
    WebPictures(const WebPictures&) = delete;
    WebPictures& operator=(const WebPictures&) = delete;

    // The browser image of `bitmap` as it is now.
    int imageOf(const BitmapData& bitmap);
    void sweep();

    // Straight RGBA bytes from premultiplied ARGB words and back, as Canvas 2D holds pixels.
    static void toRgba(const std::uint32_t* argb, std::size_t count, std::uint8_t* rgba);
    static void fromRgba(const std::uint8_t* rgba, std::size_t count, std::uint32_t* argb);

private:
    static constexpr long long kKeepFrames = 300;
    struct Uploaded {
        int image;
        long long lastUsed;
    };
    std::map<std::pair<const BitmapData*, std::uint64_t>, Uploaded> images_;
    long long frame_ = 0;
};

}  // namespace cz
