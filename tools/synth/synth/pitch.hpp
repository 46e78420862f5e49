#pragma once
// Pitch names in scientific notation: a letter A to G, an optional sharp (#)
// or flat (b), and an octave; C4 is middle C (MIDI 60) and A4 is 440 Hz.
#include <optional>
#include <string_view>

namespace cupzoo::synth {

std::optional<int> midiFromName(std::string_view name);

double midiToHz(double midi);

}  // namespace cupzoo::synth
