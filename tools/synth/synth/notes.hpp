#pragma once
// The note language of sequences. A line is a list of tokens separated by
// spaces; each token is what sounds and, after a colon, for how many beats:
//   C5:1   a pitch name (see pitch.hpp) or a MIDI number such as 72
//   C4+E4+G4:2   several members sounding together
//   k:1/2  a hit of the sequence's kit, by name
//   r:1    a rest
// A token without a length keeps the previous token's length (1 at the start).
// Bar lines `|` are for the reader and are skipped.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cupzoo::synth {

struct NoteMember {
    std::optional<int> midi;  // set for a pitch
    std::string hit;          // set for a kit hit
};

struct NoteStep {
    double beat = 0;   // start, in beats from the line's start
    double beats = 0;  // length
    std::vector<NoteMember> members;
};

struct NoteLine {
    std::vector<NoteStep> steps;  // rests leave gaps and make no step
    double beats = 0;             // total length, rests included
};

class NotesError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `isHit` tells which names belong to the kit; they win over pitch names.
NoteLine parseNotes(std::string_view text, const std::function<bool(std::string_view)>& isHit);

}  // namespace cupzoo::synth
