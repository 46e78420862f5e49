/*
 * Parses a "seq" node: the timing fields, then the kit and the instrument as child nodes, then the
 * notes. The kit must be complete before the notes are read, because its names decide whether a
 * member is a hit or a pitch. Steps stay in beats, with secondsPerBeat beside them for the
 * conversion.
 */
#include <algorithm>

#include "synth/node_parser.hpp"
#include "synth/notes.hpp"
#include "synth/pitch.hpp"

namespace cupzoo::synth {

namespace {

std::string joinLines(Fields& fields) {
    const Json& notes = *fields.find("seq");
    if (notes.is_string()) return notes.get<std::string>();
    std::string joined;
    if (notes.is_array()) {
        for (const Json& line : notes) {
            if (!line.is_string()) fields.fail("seq", "expected a string of notes or a list of such strings");
            // The newline keeps the last token of one line apart from the first of the next. A
            // length therefore carries over from line to line.
            joined += line.get<std::string>() + "\n";
        }
        return joined;
    }
    fields.fail("seq", "expected a string of notes or a list of such strings");
}

// A kit name must not read as anything else in a note line.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "r" && !midiFromName(name) && std::all_of(name.begin(), name.end(), [](char c) {
        // Leaves out the characters with a meaning in a note line, such as '+', ':' and '|'. The
        // test for a leading digit below keeps a hit named "60" from hiding the MIDI number.
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    }) && !(name[0] >= '0' && name[0] <= '9');
}

}  // namespace

Seq NodeParser::parseSeq(Fields& fields) {
    Seq seq;
    auto tempo = fields.number("tempo", 10, 1000);
    if (!tempo) fields.fail("tempo", "a sequence needs its tempo in beats per minute");
    // A tempo of 120 gives 0.5 seconds per beat.
    seq.secondsPerBeat = 60.0 / *tempo;
    seq.repeat = fields.integer("repeat", 1, 1000).value_or(1);
    seq.legato = fields.number("legato", 0.01, 8, 1);
    int transpose = fields.integer("transpose", -96, 96).value_or(0);

    std::map<std::string, NodePtr> kit;
    if (const Json* hits = fields.find("kit")) {
        if (!hits->is_object()) fields.fail("kit", "expected an object of named hits");
        for (const auto& [name, hit] : hits->items()) {
            if (!isPlainName(name)) {
                fields.fail("kit", "the hit name \"" + name +
                                       "\" must be lower case letters, digits or _, "
                                       "and not a pitch or \"r\"");
            }
            // A hit gets its length from the step but no pitch, so its tones must name their
            // frequency; the instrument below gets both.
            kit[name] = parse(hit, fields.pointerTo("kit") + "/" + name, Scope{false, true});
        }
    }
    if (const Json* instrument = fields.find("instrument")) {
        seq.instrument = parse(*instrument, fields.pointerTo("instrument"), Scope{true, true});
    }

    NoteLine line;
    try {
        line = parseNotes(joinLines(fields), [&](std::string_view name) { return kit.contains(std::string(name)); });
    } catch (const NotesError& error) {
        // Rethrown through fields so that the message names the recipe and the field as well as
        // the note.
        fields.fail("seq", error.what());
    }
    seq.beats = line.beats;
    for (const NoteStep& step : line.steps) {
        SeqStep out{step.beat, step.beats, {}};
        for (const NoteMember& member : step.members) {
            // A sequence made of hits and rests alone needs no instrument.
            if (member.midi && !seq.instrument) {
                fields.fail("instrument", "the notes have pitches, so the sequence needs an instrument");
            }
            // Transposition moves pitches and leaves hits alone: A4 with a transpose of 12 is 81,
            // or 880 Hz. The lookup of a hit cannot miss, since parseNotes took the name from this
            // same kit, and steps with the same hit share one node.
            out.members.push_back(member.midi ? SeqMember{midiToHz(*member.midi + transpose), nullptr}
                                              : SeqMember{std::nullopt, kit.at(member.hit)});
        }
        seq.steps.push_back(std::move(out));
    }
    return seq;
}

}  // namespace cupzoo::synth
