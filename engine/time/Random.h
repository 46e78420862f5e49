// The random source: a fresh uniform number in [0, 1) at every use. Seeded for
// reproducible runs, or a fixed sequence in tests. The same seed gives the same
// numbers on every machine (no dependence on the standard library's engines).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace cz {

class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;

    // a + b*r rounded with .5 going up, so the two end values come half as often
    // as the ones between.
    int roundedChoice(double a, double b) { return roundHalfUp(a + b * next()); }
    // A whole number from 0 to n-1, each equally likely.
    int below(int n) { return n <= 0 ? 0 : std::min(n - 1, int(next() * n)); }

    static int roundHalfUp(double v) { return int(std::floor(v + 0.5)); }
};

class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t seed = 1) : state_(seed) {}
    double next() override;

private:
    std::uint64_t state_;
};

// Plays back the given numbers in order, and again from the start when used up.
class SequenceRandom : public Random {
public:
    explicit SequenceRandom(std::vector<double> values) : values_(std::move(values)) {}
    double next() override;

private:
    std::vector<double> values_;
    size_t at_ = 0;
};

}  // namespace cz
