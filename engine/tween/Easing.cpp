/*
 * Stateless curves that go from 0 at t = 0 to 1 at t = 1, with a table that lets data pick one by
 * its exact, case-sensitive name.
 */
#include "Easing.h"

#include <cmath>
#include <utility>

namespace cz::ease {

namespace {
constexpr double kBack = 1.70158;
}

double linear(double t) { return t; }
double quadIn(double t) { return t * t; }
double quadOut(double t) { return -t * (t - 2); }
double quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double cubicOut(double t) {
    double u = t - 1;
    return u * u * u + 1;
}
double sineInOut(double t) { return -0.5 * (std::cos(M_PI * t) - 1); }
double backIn(double t) { return t * t * ((kBack + 1) * t - kBack); }
double backOut(double t) {
    double u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}
// Four parabolas, each meeting the next at 1, with low points that rise from 0.75 to 0.9375 and
// 0.984375. At t = 0.5 the second one gives about 0.766.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double elasticOut(double t) {
    // For t = 1 the formula alone gives about 1.0005, so the ends are returned as exact values.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return std::pow(2, -10 * t) * std::sin((t - 0.075) * (2 * M_PI) / 0.3) + 1;
}

EaseFn byName(const std::string& name) {
    static const std::pair<const char*, EaseFn> table[] = {
        {"linear", linear},       {"quadIn", quadIn},         {"quadOut", quadOut}, {"quadInOut", quadInOut},
        {"cubicOut", cubicOut},   {"sineInOut", sineInOut},   {"backIn", backIn},   {"backOut", backOut},
        {"bounceOut", bounceOut}, {"elasticOut", elasticOut},
    };
    for (auto& [n, f] : table)
        if (name == n) return f;
    return nullptr;
}

}  // namespace cz::ease
