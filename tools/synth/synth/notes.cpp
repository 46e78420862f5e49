/*
 * Reads a note line from left to right, keeping a running beat position and the last length given.
 * Each token is split at its colon into sound and length, and the sound at its plus signs into
 * members. For "C4:1/2 D4 r:1" the steps start at beats 0 and 0.5, both half a beat long, and the
 * total is 2. A token that cannot be read throws NotesError with its number, counted from 1 with
 * rests included.
 */
#include "synth/notes.hpp"

#include <charconv>

#include "synth/pitch.hpp"

namespace cupzoo::synth {

namespace {

std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "1x" is refused instead of being read as 1.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "3/4" gives 0.75. A sign is let through here; parseNotes refuses lengths that are not positive.
std::optional<double> parseBeats(std::string_view text) {
    auto slash = text.find('/');
    if (slash == std::string_view::npos) return parseNumber(text);
    auto over = parseNumber(text.substr(0, slash));
    auto under = parseNumber(text.substr(slash + 1));
    if (!over || !under || *under == 0) return std::nullopt;
    return *over / *under;
}

std::optional<NoteMember> parseMember(std::string_view text, const std::function<bool(std::string_view)>& isHit) {
    if (isHit(text)) return NoteMember{std::nullopt, std::string(text)};
    if (auto midi = midiFromName(text)) return NoteMember{midi, {}};
    auto number = parseNumber(text);
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. 60.5 fails the last comparison.
    if (number && *number >= 0 && *number <= 127 && *number == static_cast<int>(*number)) {
        return NoteMember{static_cast<int>(*number), {}};
    }
    return std::nullopt;
}

// The bar line counts as a separator, so "C4|D4" is two tokens. The views point into text, which
// must outlive them.
std::vector<std::string_view> splitTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        auto start = text.find_first_not_of(" \t\r\n|", at);
        if (start == std::string_view::npos) break;
        auto end = text.find_first_of(" \t\r\n|", start);
        if (end == std::string_view::npos) end = text.size();
        tokens.push_back(text.substr(start, end - start));
        at = end;
    }
    return tokens;
}

}  // namespace

NoteLine parseNotes(std::string_view text, const std::function<bool(std::string_view)>& isHit) {
    NoteLine line;
    double beats = 1;
    int number = 0;
    for (std::string_view token : splitTokens(text)) {
        ++number;
        auto fail = [&](const std::string& why) {
            throw NotesError("note " + std::to_string(number) + " '" + std::string(token) + "': " + why);
        };
        std::string_view what = token.substr(0, token.find(':'));
        if (what.size() < token.size()) {
            auto length = parseBeats(token.substr(what.size() + 1));
            if (!length || *length <= 0) fail("the length after ':' must be a positive number of beats");
            beats = *length;
        }
        if (what == "r") {
            line.beats += beats;
            continue;
        }
        NoteStep step{line.beats, beats, {}};
        std::size_t from = 0;
        // The comparison includes equality so that a trailing plus is caught: in "C4+" the second
        // turn starts at 3, the size, and finds an empty member, which is refused.
        while (from <= what.size()) {
            auto plus = what.find('+', from);
            if (plus == std::string_view::npos) plus = what.size();
            auto member = parseMember(what.substr(from, plus - from), isHit);
            if (!member)
                fail("'" + std::string(what.substr(from, plus - from)) +
                     "' is neither a pitch, a MIDI number, a kit hit nor the rest 'r'");
            step.members.push_back(*member);
            from = plus + 1;
        }
        line.steps.push_back(std::move(step));
        line.beats += beats;
    }
    return line;
}

}  // namespace cupzoo::synth
