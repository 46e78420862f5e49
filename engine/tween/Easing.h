// Easing curves: progress in [0, 1] to eased progress (which may overshoot).
#pragma once

#include <string>

namespace cz {

using EaseFn = double (*)(double);

namespace ease {
double linear(double t);
double quadIn(double t);
double quadOut(double t);  // the default of every tween
double quadInOut(double t);
double cubicOut(double t);
double sineInOut(double t);
double backIn(double t);
double backOut(double t);  // overshoot 1.70158
double bounceOut(double t);
double elasticOut(double t);
// The curve of a library name ("linear", "quadOut", "backOut", ...), or nullptr.
EaseFn byName(const std::string& name);
}  // namespace ease

}  // namespace cz
