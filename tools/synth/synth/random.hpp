#pragma once
// A small generator of our own instead of <random>'s distributions, whose
// results differ between standard libraries: a sound must come out the same
// on every machine.
#include <cstdint>
#include <string_view>

namespace cupzoo::synth {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t state_;
};

inline std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b) {
    return Random(a ^ (b * 0xD6E8FEB86659FD93ull + 0x632BE59BD9B4E019ull)).next();
}

inline std::uint64_t hashText(std::string_view text) {  // FNV-1a
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

}  // namespace cupzoo::synth
