// Amplification of 16-bit samples beyond full volume, for playbacks whose volume
// is above 1. Runs on the mixer's thread: no allocation, no locks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cz {

// Multiplies each sample by `gain`, rounding to nearest and clamping to the 16-bit range.
void applyGain(std::int16_t* samples, std::size_t count, float gain);

}  // namespace cz
