/*
 * Computes single samples of the basic waves from a phase the caller keeps and advances. Saw and
 * square add a correction next to their jumps, while sine and triangle have none and ignore step.
 */
#include "synth/oscillator.hpp"

#include <cmath>
#include <numbers>

namespace cupzoo::synth {

namespace {

// Correction around a unit step at phase 0, spread over one sample each side.
double blep(double phase, double step) {
    // A phase that stands still has no neighbouring samples to smooth, and the divisions below
    // need a step above zero.
    if (step <= 0) return 0.0;
    if (phase < step) {
        // Just after the jump the correction climbs from -1 to 0; just before it, the other branch
        // climbs from 0 to 1.
        double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// Brings a negative difference back into the cycle: -0.4 becomes 0.6.
double wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

std::optional<Wave> waveFromName(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    return std::nullopt;
}

double oscillate(Wave wave, double phase, double step, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - blep(phase, step);
        case Wave::Square: {
            double high = phase < duty ? 1.0 : -1.0;
            // The rise at phase 0 adds the correction and the fall at duty subtracts it. At phase
            // 0 this gives 1 - 1 = 0, the middle of the jump.
            return high + blep(phase, step) - blep(wrap(phase - duty), step);
        }
    }
    return 0.0;
}

}  // namespace cupzoo::synth
