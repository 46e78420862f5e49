// Counts of one `DisplayRenderer::render`, for benchmarks, the headless
// runner's profile and tests.
#pragma once

#include <cstddef>

namespace cz {

struct RenderStats {
    size_t walked = 0;       // objects the update pass looked at
    size_t culled = 0;       // subtrees skipped as off screen or outside their masks
    size_t painted = 0;      // objects the paint pass drew or walked into
    size_t rasterised = 0;   // pictures made
    size_t reused = 0;       // pictures shown again
    size_t appended = 0;     // drawings that only grew, repainted where they grew
    size_t direct = 0;       // contents drawn from their vectors
    size_t inexact = 0;      // contents drawn from a picture near their transform
    size_t refined = 0;      // exact pictures of resting paintings completed
    size_t composed = 0;     // groups composed from their kept layers
    double damagedArea = 0;  // device pixels repainted
};

}  // namespace cz
