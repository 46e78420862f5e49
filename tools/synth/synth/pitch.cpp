/*
 * Converts note names to MIDI numbers and MIDI numbers to frequencies. A name must match to its
 * last character, otherwise the result is empty.
 */
#include "synth/pitch.hpp"

#include <charconv>
#include <cmath>

namespace cupzoo::synth {

std::optional<int> midiFromName(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitone[name[0] - 'A'];
    name.remove_prefix(1);
    if (!name.empty() && (name[0] == '#' || name[0] == 'b')) {
        semitone += name[0] == '#' ? 1 : -1;
        name.remove_prefix(1);
    }
    int octave = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), octave);
    if (name.empty() || error != std::errc{} || end != name.data() + name.size()) return std::nullopt;
    // C4 gives 12 * 5 + 0 = 60, and Cb4 gives 59, as the flat crosses into the octave below.
    return 12 * (octave + 1) + semitone;
}

// Twelve steps double the frequency: 69 gives 440 and 81 gives 880. Fractions of a semitone work
// too.
double midiToHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

}  // namespace cupzoo::synth
