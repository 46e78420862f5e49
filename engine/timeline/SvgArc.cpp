#include "SvgArc.h"

#include <algorithm>
#include <cmath>

namespace cz {

void appendSvgArc(const SvgArc& arc, std::vector<PathCommand>& out) {
    if (arc.from == arc.to) return;
    double rx = std::fabs(arc.rx), ry = std::fabs(arc.ry);
    if (rx == 0 || ry == 0) {
        out.push_back({PathCommand::Op::Line, {arc.to}});
        return;
    }
    const double phi = std::fmod(arc.rotation, 360.0) * M_PI / 180.0;
    const double cs = std::cos(phi), sn = std::sin(phi);
    // Half the chord, in the ellipse's own axes and then scaled to the unit
    // circle, where the centre follows from the chord alone. Working there keeps
    // the numbers small whatever the radii.
    const double hx = (arc.from.x - arc.to.x) / 2, hy = (arc.from.y - arc.to.y) / 2;
    double ux = (cs * hx + sn * hy) / rx, uy = (-sn * hx + cs * hy) / ry;
    const double reach = ux * ux + uy * uy;
    double k = 0;  // the centre lies k times (uy, -ux) from the chord's middle
    if (reach >= 1) {
        // Radii too short for the chord grow until the chord is a diameter.
        const double s = std::sqrt(reach);
        rx *= s;
        ry *= s;
        ux /= s;
        uy /= s;
    } else {
        k = std::sqrt((1 - reach) / reach);
        if (arc.largeArc == arc.sweep) k = -k;
    }
    const double cux = k * uy, cuy = -k * ux;
    const double start = std::atan2(uy - cuy, ux - cux);
    double turn = std::atan2(-uy - cuy, -ux - cux) - start;
    if (arc.sweep && turn < 0) turn += 2 * M_PI;
    if (!arc.sweep && turn > 0) turn -= 2 * M_PI;

    const Point centre{cs * rx * cux - sn * ry * cuy + (arc.from.x + arc.to.x) / 2,
                       sn * rx * cux + cs * ry * cuy + (arc.from.y + arc.to.y) / 2};
    auto at = [&](double t) {
        const double ex = rx * std::cos(t), ey = ry * std::sin(t);
        return Point{centre.x + cs * ex - sn * ey, centre.y + sn * ex + cs * ey};
    };
    auto tangent = [&](double t, double h) {
        const double ex = -rx * std::sin(t) * h, ey = ry * std::cos(t) * h;
        return Point{cs * ex - sn * ey, sn * ex + cs * ey};
    };
    // A cubic follows a quarter circle to within 0.03 % of the radius. Radii
    // beyond the double range give no angle: one piece, whose points the caller
    // finds out of range.
    const int pieces = std::isfinite(turn) ? std::max(1, int(std::ceil(std::fabs(turn) / (M_PI / 2) - 1e-9))) : 1;
    const double step = turn / pieces;
    const double h = 4.0 / 3.0 * std::tan(step / 4);
    Point p0 = arc.from;
    for (int i = 0; i < pieces; ++i) {
        const double t0 = start + i * step, t1 = t0 + step;
        const Point p1 = i + 1 == pieces ? arc.to : at(t1);
        const Point d0 = tangent(t0, h), d1 = tangent(t1, h);
        out.push_back({PathCommand::Op::Cubic, {{p0.x + d0.x, p0.y + d0.y}, {p1.x - d1.x, p1.y - d1.y}, p1}});
        p0 = p1;
    }
}

}  // namespace cz
