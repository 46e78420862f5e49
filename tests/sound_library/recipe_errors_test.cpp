/*
 * Feeds faulty recipes to the parser and renderer and checks how the error text starts. A table
 * pairs each recipe with the expected beginning, and one helper runs parsing and rendering
 * together and turns the outcome into a string, so it does not matter which of the two raises the
 * error. A silent sound and an unreadable file on disk have tests of their own.
 */
#include <gtest/gtest.h>

#include "synth/recipe.hpp"

namespace cupzoo::synth {
namespace {

struct Broken {
    const char* recipe;
    const char* message;  // how the error starts
};

// Each message reads file, path to the field, complaint. List positions in a path count from 0, as
// in /sound/mix/0/evn, while notes count from 1, so H4 in "C4 H4" is note 2. A definition entered
// through "use" appears in the path as (use b), which tells how the faulty node was reached. A
// failing include is reported under the included file's name.
const Broken kBroken[] = {
    {R"({ "sound": )", "broken.json: /: not valid JSON"},
    {R"([1, 2])", "broken.json: /: expected an object"},
    {R"({ "level": 0.5 })", "broken.json: /sound: a recipe needs the node of its sound"},
    {R"({ "sound": { "tone": "sine", "freq": 440, "dur": 1 }, "lvl": 1 })", "broken.json: /lvl: unknown field"},
    {R"({ "sound": { "mix": [ { "tone": "sine", "freq": 440, "dur": 1, "evn": {} } ] } })",
     "broken.json: /sound/mix/0/evn: unknown field"},
    {R"({ "sound": { "tone": "sine", "freq": "loud", "dur": 1 } })", "broken.json: /sound/freq: expected a frequency"},
    {R"({ "sound": { "tone": "sine", "freq": [[0, 440], [-1, 220]], "dur": 1 } })",
     "broken.json: /sound/freq: the points' times must not decrease"},
    {R"({ "sound": { "tone": "sine", "freq": 440, "dur": 1, "env": { "s": 2 } } })",
     "broken.json: /sound/env/s: expected a number from 0 to 1"},
    {R"({ "sound": { "tone": "sine", "freq": 440, "dur": 1, "lowpass": { "poles": 2 } } })",
     "broken.json: /sound/lowpass/freq: the filter needs its frequency"},
    {R"({ "sound": { "tone": "sine", "freq": 440 } })", "broken.json: /sound: a tone needs \"dur\""},
    {R"({ "sound": { "tone": "sine", "dur": 1 } })", "broken.json: /sound: a tone needs \"freq\""},
    {R"({ "sound": { "tone": "sinus", "freq": 440, "dur": 1 } })", "broken.json: /sound/tone: the wave is one of"},
    {R"({ "sound": { "tone": "sine", "noise": "white" } })", "broken.json: /sound: a node has one kind"},
    {R"({ "sound": { "gain": 2 } })", "broken.json: /sound: a node needs one of"},
    {R"({ "sound": { "use": "nope" } })", "broken.json: /sound/use: no definition named \"nope\""},
    {R"({ "define": { "a": { "use": "b" }, "b": { "use": "a" } }, "sound": { "use": "a" } })",
     "broken.json: /sound (use a) (use b)/use: the definition \"a\" uses itself"},
    {R"({ "define": { "b": { "tone": "sine", "freq": -5, "dur": 1 } }, "sound": { "use": "b" } })",
     "broken.json: /sound (use b)/freq: expected a frequency"},
    {R"({ "sound": { "seq": "C4 H4", "tempo": 120, "instrument": { "tone": "sine" } } })",
     "broken.json: /sound/seq: note 2 'H4'"},
    {R"({ "sound": { "seq": "C4", "tempo": 120 } })", "broken.json: /sound/instrument: the notes have pitches"},
    {R"({ "sound": { "seq": "C4", "instrument": { "tone": "sine" } } })",
     "broken.json: /sound/tempo: a sequence needs its tempo"},
    {R"({ "sound": { "seq": "k", "tempo": 120, "kit": { "k": { "tone": "sine", "dur": 1 } } } })",
     "broken.json: /sound/kit/k: a tone needs \"freq\""},
    {R"({ "sound": { "seq": "C4", "tempo": 120, "kit": { "C4": { "noise": "white" } } } })",
     "broken.json: /sound/kit: the hit name \"C4\""},
    {R"({ "sound": { "scatter": { "noise": "white", "dur": 0.1 }, "dur": 1 } })",
     "broken.json: /sound/rate: a scatter needs its rate"},
    {R"({ "sound": { "noise": "white", "dur": 1, "echo": { "feedback": 0.5 } } })",
     "broken.json: /sound/echo/time: an echo needs its delay"},
    {R"({ "include": ["missing.json"], "sound": { "noise": "white", "dur": 1 } })",
     "missing.json: /: cannot read the file"},
};

// An accepted recipe gives a text that no expected message begins with, so it fails the comparison
// and is visible in the output. Other exception types are not caught here and end the test.
std::string errorOf(const char* recipe) {
    try {
        renderRecipe(parseRecipe(recipe, "broken.json"));
    } catch (const RecipeError& error) {
        return error.what();
    }
    return "(accepted)";
}

TEST(SynthRecipeErrors, NameTheFileAndTheField) {
    for (const Broken& b : kBroken) {
        std::string error = errorOf(b.recipe);
        // Searching backwards from position 0 can match only at the start: the result is 0 when
        // the error begins with the message and npos otherwise.
        EXPECT_EQ(error.rfind(b.message, 0), 0u) << b.recipe << "\n  gave: " << error;
    }
}

// The fields are well formed, but a gain of 0 leaves nothing to hear. Here the whole text is
// compared, not only its start.
TEST(SynthRecipeErrors, ASilentSoundIsAnError) {
    EXPECT_EQ(errorOf(R"({ "sound": { "noise": "white", "dur": 1, "gain": 0 } })"),
              "broken.json: /sound: the sound is silent");
}

// Goes through the loader instead of the helper, with a path relative to the working directory
// that must not exist there.
TEST(SynthRecipeErrors, AMissingFileIsAnError) { EXPECT_THROW(loadRecipe("no/such/recipe.json"), RecipeError); }

}  // namespace
}  // namespace cupzoo::synth
