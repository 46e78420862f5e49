/*
 * Scales samples in place, going through float so that 30000 at gain 2 clamps to 32767 instead of
 * wrapping.
 */
#include "SampleGain.h"

#include <algorithm>
#include <cmath>

namespace cz {

void applyGain(std::int16_t* samples, std::size_t count, float gain) {
    for (std::size_t i = 0; i < count; ++i) {
        float v = std::nearbyint(float(samples[i]) * gain);
        samples[i] = std::int16_t(std::clamp(v, -32768.0f, 32767.0f));
    }
}

}  // namespace cz
