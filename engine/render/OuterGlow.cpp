/*
 * Builds the glow from the layer's own alpha. The box of visible pixels is found first, then
 * widened by the glow's reach; the alpha inside it is copied out, blurred, and composed back under
 * the pixels. A layer without visible pixels is left as it was.
 */
#include "OuterGlow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "BoxBlur.h"

namespace cz {

namespace {
struct Box {
    int x0, y0, x1, y1;  // half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Box visibleBox(const std::uint32_t* pixels, int width, int height, int stride) {
    // Starts inside out, so if no pixel has alpha, x1 = 0 stays at or below x0 = width and the box
    // reads as empty.
    Box b{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[std::size_t(y) * stride + x] >> 24) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x + 1);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y + 1);
            }
    return b;
}

// The clamp keeps a sum above 255 from spilling into the bits of the next channel.
std::uint32_t channel(double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

void applyOuterGlow(std::uint32_t* pixels, int width, int height, int stride, const GlowStyle& glow) {
    double strength = std::isfinite(glow.strength) ? glow.strength : 0;
    double tint = std::clamp(glow.color.a, 0.0, 1.0);
    if (!(strength > 0) || !(tint > 0)) return;  // NaN too
    Box box = visibleBox(pixels, width, height, stride);
    if (box.empty()) return;

    const int rx = GlowStyle::boxRadius(glow.blurX), ry = GlowStyle::boxRadius(glow.blurY);
    const int reachX = int(glow.reach().x), reachY = int(glow.reach().y);
    // Cut to the layer, since these bounds index the pixels directly.
    box = {std::max(0, box.x0 - reachX), std::max(0, box.y0 - reachY), std::min(width, box.x1 + reachX),
           std::min(height, box.y1 + reachY)};
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;

    // A separate copy, so the blur never reads alpha that the loop below has already rewritten.
    std::vector<std::uint8_t> alpha(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[std::size_t(y) * w + x] = pixels[std::size_t(y + box.y0) * stride + x + box.x0] >> 24;
    boxBlur(alpha, w, h, rx, ry, GlowStyle::kBlurPasses);

    const double r = std::clamp(glow.color.r, 0.0, 1.0), g = std::clamp(glow.color.g, 0.0, 1.0),
                 b = std::clamp(glow.color.b, 0.0, 1.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t& p = pixels[std::size_t(y + box.y0) * stride + x + box.x0];
            // A blurred alpha of 51 at strength 2 and tint 0.5 gives cover 0.2; a pixel of alpha
            // 155 leaves 100 uncovered, so 20 is added and its alpha becomes 175.
            double cover = std::min(1.0, alpha[std::size_t(y) * w + x] / 255.0 * strength) * tint;
            // Premultiplied glow under premultiplied pixel: what the pixel leaves uncovered.
            double under = cover * (255 - (p >> 24));
            p = channel((p >> 24) + under) << 24 | channel(((p >> 16) & 255) + r * under) << 16 |
                channel(((p >> 8) & 255) + g * under) << 8 | channel((p & 255) + b * under);
        }
}

}  // namespace cz
