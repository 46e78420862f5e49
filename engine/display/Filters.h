#pragma once

#include "VectorPath.h"

namespace cz {

enum class BlendMode { Normal, Layer, Erase };

// An outer glow around the object's opaque pixels.
struct GlowFilter {
    std::uint32_t color = 0xffffff;  // 0xRRGGBB
    double alpha = 1;
    double blurX = 6, blurY = 6;  // design units
    double strength = 2;
    friend bool operator==(const GlowFilter&, const GlowFilter&) = default;
};

}  // namespace cz
