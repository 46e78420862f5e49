/*
 * Checks the path from written notes to sound data: pitch names become MIDI numbers, those become
 * frequencies, and a line of text becomes steps with a start, a length and members. The caller
 * passes a predicate that says which names are kit sounds, and the parser puts it ahead of pitch
 * names. Bad pitch names yield no value, whereas bad note lines throw.
 */
#include <gtest/gtest.h>

#include "synth/notes.hpp"
#include "synth/pitch.hpp"

namespace cupzoo::synth {
namespace {

TEST(SynthPitch, NamesToMidi) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"A4", 69},
        {"C4", 60},
        {"C#4", 61},
        {"Db4", 61},
        {"B3", 59},
        {"Cb4", 59},
        {"E#4", 65},
        {"C-1", 0},
        {"G9", 127},
        {"F#5", 78},
        {"H4", std::nullopt},
        {"c4", std::nullopt},
        {"C", std::nullopt},
        {"C#", std::nullopt},
        {"C4x", std::nullopt},
        {"", std::nullopt},
        {"C##4", std::nullopt},
    };
    // The octave belongs to the letter, before the accidental: Cb4 is 60 - 1 = 59, the same key as
    // B3.
    for (const auto& [name, midi] : cases) EXPECT_EQ(midiFromName(name), midi) << name;
}

TEST(SynthPitch, MidiToHertz) {
    EXPECT_DOUBLE_EQ(midiToHz(69), 440.0);
    EXPECT_DOUBLE_EQ(midiToHz(81), 880.0);
    EXPECT_NEAR(midiToHz(60), 261.6256, 1e-4);
}

bool kitHasK(std::string_view name) { return name == "k"; }

TEST(SynthNotes, LengthsAreStickyAndRestsLeaveGaps) {
    // A length holds until the next one is given. The rest takes the 0.5 of E4, from 2.5 to 3,
    // without a step of its own, which leaves six steps; the bar line and the line break add
    // nothing.
    NoteLine line = parseNotes("C4:1 D4 E4:1/2 r F4+A4:2 |\n 72 k:0.25", kitHasK);
    ASSERT_EQ(line.steps.size(), 6u);
    const double starts[] = {0, 1, 2, 3, 5, 7};
    const double lengths[] = {1, 1, 0.5, 2, 2, 0.25};
    for (std::size_t i = 0; i < line.steps.size(); ++i) {
        EXPECT_DOUBLE_EQ(line.steps[i].beat, starts[i]) << "step " << i;
        EXPECT_DOUBLE_EQ(line.steps[i].beats, lengths[i]) << "step " << i;
    }
    // The last step starts at 7 and lasts 0.25.
    EXPECT_DOUBLE_EQ(line.beats, 7.25);
    ASSERT_EQ(line.steps[3].members.size(), 2u);
    EXPECT_EQ(line.steps[3].members[0].midi, 65);
    EXPECT_EQ(line.steps[3].members[1].midi, 69);
    EXPECT_EQ(line.steps[4].members[0].midi, 72);
    EXPECT_EQ(line.steps[5].members[0].hit, "k");
    // A member is either a kit hit or a pitch, so a hit carries no MIDI number.
    EXPECT_FALSE(line.steps[5].members[0].midi);
}

TEST(SynthNotes, KitNamesWinOverPitchNames) {
    NoteLine line = parseNotes("A4", [](std::string_view name) { return name == "A4"; });
    EXPECT_EQ(line.steps.at(0).members.at(0).hit, "A4");
}

TEST(SynthNotes, ABadTokenIsNamedByPositionAndText) {
    const std::pair<const char*, const char*> cases[] = {
        {"C4 H4", "note 2 'H4'"},   {"C4:0", "note 1 'C4:0'"}, {"C4:x", "note 1 'C4:x'"}, {"C4:1/0", "note 1 'C4:1/0'"},
        {"C4 D4+", "note 2 'D4+'"}, {"k", "note 1 'k'"},       {"128", "note 1 '128'"},   {"C4:-1", "note 1 'C4:-1'"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            // No name is a kit sound here, so k is refused as well. 128 is one above the highest
            // MIDI note.
            parseNotes(text, [](std::string_view) { return false; });
            ADD_FAILURE() << text << " was accepted";
        } catch (const NotesError& error) {
            // Positions count from 1, and the message quotes the whole token with its length.
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace cupzoo::synth
