// Box blur of an 8-bit plane (typically an alpha channel), row-major with no
// padding. Each pass averages a (2r+1)-pixel window along x and then along y;
// three passes approximate a Gaussian closely at a cost independent of the radius.
// Pixels beyond the plane's edges count as zero, so content spreads outward and
// fades at the edges rather than smearing the border.
#pragma once

#include <cstdint>
#include <vector>

namespace cz {

void boxBlur(std::vector<std::uint8_t>& plane, int width, int height, int radiusX, int radiusY, int passes);

}  // namespace cz
