// The outer glow of a layer, computed on its pixels (premultiplied ARGB32 in
// native-endian 32-bit words, as cairo and BitmapData hold them): the alpha is
// blurred, multiplied by the strength (clamped to opaque per pixel), tinted with
// the glow colour and put behind the pixels, in place. Only the area around the
// layer's visible pixels is touched, so a small shape on a large layer is cheap.
#pragma once

#include <cstdint>

#include "Canvas.h"

namespace cz {

void applyOuterGlow(std::uint32_t* pixels, int width, int height, int stridePixels, const GlowStyle& glow);

}  // namespace cz
