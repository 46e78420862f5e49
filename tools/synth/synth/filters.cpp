/*
 * Filters that overwrite a buffer sample by sample, carrying their state forward and starting from
 * zero on each call. Coefficients are computed once for a constant curve and anew for each sample
 * otherwise, because every change of cutoff costs a tangent.
 */
#include "synth/filters.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cupzoo::synth {

namespace {

// The tangent grows without bound towards half the sample rate. Stopping at 0.45 keeps it at
// tan(0.45 pi), about 6.3.
constexpr double kNyquistMargin = 0.45 * kSampleRate;

double clampCutoff(double hz) { return std::clamp(hz, 1.0, kNyquistMargin); }

// Zero-delay one-pole (bilinear, prewarped): the cutoff is exact and the low
// pass reaches zero at the top of the band, so the high pass is flat there.
double onePoleGain(double hz) {
    double g = std::tan(std::numbers::pi * clampCutoff(hz) / kSampleRate);
    return g / (1.0 + g);
}

template <typename Output>
void onePole(Samples& samples, const Curve& cutoff, int poles, Output output) {
    double gain = onePoleGain(cutoff.at(0));
    // Each pass filters the previous one's output; zero poles leave the buffer as it was.
    for (int pole = 0; pole < poles; ++pole) {
        double state = 0.0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (!cutoff.isConstant()) gain = onePoleGain(cutoff.at(toSeconds(i)));
            double x = samples[i];
            double v = (x - state) * gain;
            double low = v + state;
            // With a gain of 0.5 and a steady input of 1, low goes from 0.5 to 1 and stays there,
            // as the state is already 1 after the first sample.
            state = low + v;
            samples[i] = static_cast<float>(output(x, low));
        }
    }
}

}  // namespace

void lowpass(Samples& samples, const Curve& cutoff, int poles) {
    onePole(samples, cutoff, poles, [](double, double low) { return low; });
}

void highpass(Samples& samples, const Curve& cutoff, int poles) {
    onePole(samples, cutoff, poles, [](double x, double low) { return x - low; });
}

void bandpass(Samples& samples, const Curve& centre, double q) {
    double k = 1.0 / q;
    double g = 0, a1 = 0, a2 = 0, a3 = 0;
    auto tune = [&](double hz) {
        g = std::tan(std::numbers::pi * clampCutoff(hz) / kSampleRate);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    };
    tune(centre.at(0));
    double ic1 = 0.0, ic2 = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!centre.isConstant()) tune(centre.at(toSeconds(i)));
        double v0 = samples[i];
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        // v1 peaks at q, so multiplying by k = 1 / q brings the centre back to unit gain.
        samples[i] = static_cast<float>(k * v1);
    }
}

}  // namespace cupzoo::synth
