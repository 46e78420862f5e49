#pragma once
// Sounds are rendered into plain float buffers at one fixed rate; every node
// of a recipe produces such a buffer and its parent mixes it in.
#include <cmath>
#include <cstddef>
#include <vector>

namespace cupzoo::synth {

inline constexpr int kSampleRate = 22050;

using Samples = std::vector<float>;

inline std::size_t toSamples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

inline double toSeconds(std::size_t index) { return static_cast<double>(index) / kSampleRate; }

// Adds `in` into `out` starting at `offset`, growing `out` as needed.
inline void mixInto(Samples& out, const Samples& in, std::size_t offset, float gain = 1.0f) {
    if (out.size() < offset + in.size()) out.resize(offset + in.size(), 0.0f);
    for (std::size_t i = 0; i < in.size(); ++i) out[offset + i] += gain * in[i];
}

}  // namespace cupzoo::synth
