/*
 * Draws a concentric radial gradient into an image surface and hands that surface out for later
 * fills. Positions are kept relative to the centre's whole pixel, so a gradient that moves by
 * whole pixels still matches its field. The outcome of a call depends on the one before it,
 * through the remembered key.
 */
#include "RadialField.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CanvasStates.h"

namespace cz {

RadialField::~RadialField() {
    if (field_) cairo_surface_destroy(field_);
}

cairo_surface_t* RadialField::source(const Paint& paint, double alpha, const Matrix& m, const Rect& need, double& x,
                                     double& y) {
    if (paint.kind != Paint::Kind::Radial || !(paint.p0 == paint.p1) || need.isEmpty()) return nullptr;
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // Turned and evenly scaled (mirrored or not): circles stay circles.
    if (std::abs(sx - sy) > 1e-9 * sx || std::abs(m.a * m.c + m.b * m.d) > 1e-9 * sx * sy) return nullptr;
    Point centre = m.apply(paint.p0);
    // A centre at (100.25, 50.5) splits into the pixel (100, 50) and the fraction (0.25, 0.5);
    // only the fraction enters the key.
    double cx = std::floor(centre.x), cy = std::floor(centre.y);
    Key key{paint.stops, alpha, paint.radius * sx, centre.x - cx, centre.y - cy};
    Rect want{need.x - cx, need.y - cy, need.width, need.height};
    bool held = field_ && key == fieldKey_ && want.x >= area_.x && want.y >= area_.y && want.right() <= area_.right() &&
                want.bottom() <= area_.bottom();
    // The key is remembered even when the field is held, so two gradients taking turns never count
    // as repeated.
    bool again = key == last_;
    last_ = key;
    if (!held) {
        if (!again) return nullptr;
        if (field_) cairo_surface_destroy(field_);
        // A little room, for a fill that moves by a few pixels.
        area_ = {std::floor(want.x) - 16, std::floor(want.y) - 16, std::ceil(want.width) + 32,
                 std::ceil(want.height) + 32};
        // A wanted span from 3.4, 10.2 wide, gives an area from -13, 43 wide: it ends at 30, well
        // past 13.6.
        field_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(area_.width), int(area_.height));
        fieldKey_ = key;
        cairo_pattern_t* g = cairo_pattern_create_radial(key.fx - area_.x, key.fy - area_.y, 0, key.fx - area_.x,
                                                         key.fy - area_.y, std::max(0.0, key.radius));
        for (const GradientStop& s : paint.stops)
            cairo_pattern_add_color_stop_rgba(g, unitFraction(s.offset), s.color.r, s.color.g, s.color.b,
                                              unitFraction(s.color.a) * alpha);
        cairo_t* cr = cairo_create(field_);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_pattern_destroy(g);
        cairo_surface_flush(field_);
    }
    x = cx + area_.x;
    y = cy + area_.y;
    // The field stays owned here, and a later call that redraws it drops this reference.
    return field_;
}

}  // namespace cz
