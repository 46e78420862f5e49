#include "synth/envelope.hpp"

#include <cmath>

namespace cupzoo::synth {

namespace {

// (1 - x) ^ curve; the common whole curves skip pow, which dominates the
// render time of a song otherwise.
double fall(double x, double curve) {
    double y = 1.0 - x;
    if (curve == 1.0) return y;
    if (curve == 2.0) return y * y;
    if (curve == 3.0) return y * y * y;
    return std::pow(y, curve);
}

}  // namespace

double Adsr::held(double t) const {
    if (t < attack) return t / attack;
    t -= attack;
    if (t < decay) return 1.0 + (sustain - 1.0) * (1.0 - fall(t / decay, curve));
    return sustain;
}

double Adsr::level(double t, double gate) const {
    if (t < 0) return 0.0;
    if (t < gate) return held(t);
    double since = t - gate;
    if (since >= release) return 0.0;
    return held(gate) * fall(since / release, curve);
}

}  // namespace cupzoo::synth
