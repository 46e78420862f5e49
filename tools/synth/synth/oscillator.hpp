#pragma once
// Band-limited enough for a 22 kHz game: saw and square are smoothed at their
// jumps (polyBLEP) so that high notes do not fold back into harsh tones.
#include <optional>
#include <string_view>

namespace cupzoo::synth {

enum class Wave { Sine, Square, Triangle, Saw };

std::optional<Wave> waveFromName(std::string_view name);

// One sample at `phase` (in cycles, [0, 1)), `step` being the phase advance
// per sample; `duty` is the share of the cycle a square wave spends high.
double oscillate(Wave wave, double phase, double step, double duty);

}  // namespace cupzoo::synth
