/*
 * Renders recipe text and measures stretches of the result, given in seconds, for level and pitch.
 * Both measurements turn times into sample positions through one conversion capped at the sound's
 * end, so a stretch beyond it shrinks or becomes empty.
 */
#pragma once
// Measurements on rendered sound, for the synthesizer's tests.
#include <algorithm>
#include <cmath>
#include <string>

#include "synth/recipe.hpp"

namespace cupzoo::synth::probe {

inline Samples renderJson(const std::string& json) { return renderRecipe(parseRecipe(json, "test.json")); }

inline std::size_t index(const Samples& s, double seconds) {
    return std::min(s.size(), static_cast<std::size_t>(seconds * kSampleRate));
}

inline double rms(const Samples& s, double from, double to) {
    std::size_t a = index(s, from), b = index(s, to);
    if (b <= a) return 0.0;
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(b - a));
}

// The frequency of a periodic stretch, from its rising zero crossings.
inline double frequency(const Samples& s, double from, double to) {
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = index(s, from) + 1; i < index(s, to); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            // Linear interpolation places the crossing between the two samples: -0.25 followed by
            // 0.75 puts it at i - 1 + 0.25.
            double at = double(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    // n crossings enclose n - 1 periods, so fewer than two give no period and the answer is 0.
    return crossings < 2 ? 0.0 : (crossings - 1) * kSampleRate / (last - first);
}

}  // namespace cupzoo::synth::probe
