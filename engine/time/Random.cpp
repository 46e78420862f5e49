#include "Random.h"

namespace cz {

double SeededRandom::next() {
    // splitmix64: tiny, fast and well mixed; 53 bits make the double.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * 0x1.0p-53;
}

double SequenceRandom::next() {
    if (values_.empty()) return 0;
    double v = values_[at_];
    at_ = (at_ + 1) % values_.size();
    return v;
}

}  // namespace cz
