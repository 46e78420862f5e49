// A radial gradient whose focus is its centre, drawn without skew, looks the
// same however it is turned about that centre: a sunburst's rays turning over
// their glow. Filling with such a gradient frame after frame computes every
// pixel's colour anew, which costs several times the fill itself; this keeps
// the gradient's pixels over the area being filled, to fill from instead. The
// pixels are those the gradient itself gives at the same device positions, so
// the result is the same. One field is kept, made the second time in a row the
// same gradient is filled over more than it covers.
#pragma once

#include <cairo.h>

#include <vector>

#include "engine/display/VectorPath.h"

namespace cz {

class RadialField {
public:
    RadialField() = default;
    ~RadialField();
    RadialField(const RadialField&) = delete;
    RadialField& operator=(const RadialField&) = delete;

    // The surface to fill from for `paint` (at global alpha `alpha`) under the
    // device transform `ctm` over the device area `need`, with the device
    // position of its top-left in `x`, `y`; null when the paint is no such
    // gradient or it has not come twice.
    cairo_surface_t* source(const Paint& paint, double alpha, const Matrix& ctm, const Rect& need, double& x,
                            double& y);

private:
    struct Key {
        std::vector<GradientStop> stops;
        double alpha = 0, radius = 0, fx = 0, fy = 0;  // fx, fy: the centre's device fraction
        bool operator==(const Key&) const = default;
    };

    Key last_;
    cairo_surface_t* field_ = nullptr;
    Key fieldKey_;
    Rect area_;  // what the field covers, relative to the centre's whole pixel
};

}  // namespace cz
