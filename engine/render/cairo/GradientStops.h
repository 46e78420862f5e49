// A gradient's stops put on a cairo pattern the one way the backend fills
// them: offsets and alphas kept within [0, 1], the alphas times `alpha`.
#pragma once

#include <cairo.h>

#include <vector>

#include "engine/display/VectorPath.h"
#include "engine/render/CanvasStates.h"

namespace cz {

inline void addColorStops(cairo_pattern_t* pattern, const std::vector<GradientStop>& stops, double alpha) {
    for (const GradientStop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, unitFraction(s.offset), s.color.r, s.color.g, s.color.b,
                                          unitFraction(s.color.a) * alpha);
}

}  // namespace cz
