/*
 * Renders small inline recipes and measures the samples, mostly pitch by zero crossings and level
 * by root mean square over a stretch of seconds. A render is scaled to the recipe's level, so the
 * tests compare ratios or use loose thresholds where loudness matters. Times in the checks follow
 * from tempo, note lengths and envelopes in the recipe beside them, and must change together with
 * it. One test goes through files in a temporary folder; the others parse text directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "probe.hpp"
#include "synth/recipe.hpp"

namespace cupzoo::synth {
namespace {

using probe::frequency;
using probe::renderJson;
using probe::rms;

// Completes a one second sine. The caller's fields must supply the pitch and carry no trailing
// comma.
std::string tone(const std::string& fields) { return R"({ "sound": { "tone": "sine", "dur": 1, )" + fields + " } }"; }

TEST(SynthRender, TonesSoundAtTheirPitch) {
    // Twelve semitones are a factor of 2, so from A4 at 440 Hz a shift of 12 gives 880, a pitch of
    // -12 gives 220, and a ratio of 1.5 gives 660.
    const std::pair<std::string, double> cases[] = {
        {R"("freq": 1000)", 1000},
        {R"("freq": "A4")", 440},
        {R"("freq": "A4", "shift": 12)", 880},
        {R"("freq": "A4", "ratio": 1.5)", 660},
        {R"("freq": "A4", "pitch": -12)", 220},
    };
    for (const auto& [fields, hz] : cases) {
        EXPECT_NEAR(frequency(renderJson(tone(fields)), 0.1, 0.9), hz, hz * 0.005) << fields;
    }
    for (const char* wave : {"square", "triangle", "saw"}) {
        std::string json = R"({ "sound": { "tone": ")" + std::string(wave) + R"(", "freq": 441, "dur": 1 } })";
        EXPECT_NEAR(frequency(renderJson(json), 0.1, 0.9), 441, 3) << wave;
    }
}

TEST(SynthRender, FrequencySweepsMoveEvenlyThroughTheOctaves) {
    Samples s = renderJson(tone(R"("freq": [[0, 200], [1, 800]])"));
    // The sweep covers a factor of 4 in one second, so its pitch at time t is 200 * 4^t. A short
    // stretch is compared with the pitch at its middle: 0.0 to 0.05 with t = 0.025, about 207 Hz.
    EXPECT_NEAR(frequency(s, 0.0, 0.05), 200 * std::pow(4.0, 0.025), 8);
    EXPECT_NEAR(frequency(s, 0.475, 0.525), 400, 8);  // half way in time is one octave up, not 500
    EXPECT_NEAR(frequency(s, 0.9, 0.95), 200 * std::pow(4.0, 0.925), 20);
}

TEST(SynthRender, FiltersPassTheirBandAndDampTheRest) {
    struct Case {
        const char* filter;
        double hz;
        // Bounds on the filtered level divided by the unfiltered one, so 1 means the tone passes
        // unchanged.
        double low, high;
    };
    const Case cases[] = {
        {R"("lowpass": 500)", 100, 0.9, 1.01},
        {R"("lowpass": 500)", 5000, 0.0, 0.15},
        {R"("lowpass": { "freq": 500, "poles": 3 })", 5000, 0.0, 0.01},
        {R"("highpass": 2000)", 5000, 0.85, 1.01},
        {R"("highpass": 2000)", 100, 0.0, 0.1},
        {R"("bandpass": { "freq": 1000, "q": 5 })", 1000, 0.95, 1.05},
        {R"("bandpass": { "freq": 1000, "q": 5 })", 250, 0.0, 0.1},
    };
    for (const auto& c : cases) {
        std::string freq = R"("freq": )" + std::to_string(c.hz);
        // A quiet reference layer keeps the normalized level comparable.
        auto measure = [&](const std::string& filter) {
            // The tone fills the first second and the unfiltered 50 Hz reference the next, as its
            // "at" is 1. They must not overlap, or the reference would count towards the tone's
            // level.
            std::string json = R"({ "sound": { "mix": [ { "tone": "sine", "dur": 1, )" + freq + filter +
                               R"( }, { "tone": "sine", "freq": 50, "dur": 1, "at": 1 } ] } })";
            Samples s = renderJson(json);
            // Dividing by the reference cancels the scale applied to the whole render, which
            // changes when the filter makes the tone quieter.
            return rms(s, 0.3, 0.9) / rms(s, 1.3, 1.9);
        };
        // The second measurement has no filter, so the quotient is the filter's own effect at this
        // frequency.
        double ratio = measure(std::string(", ") + c.filter) / measure("");
        EXPECT_GE(ratio, c.low) << c.filter << " at " << c.hz << " Hz";
        EXPECT_LE(ratio, c.high) << c.filter << " at " << c.hz << " Hz";
    }
}

// An instrument that is loud for its first 50 ms and silent afterwards.
const std::string kBlip = R"("instrument": { "tone": "sine", "env": { "a": 0.001, "d": 0.05, "s": 0, "r": 0.001 } })";

TEST(SynthRender, SequenceNotesStartOnTheirBeats) {
    Samples s = renderJson(R"({ "sound": { "seq": "C5:1 r E5:1/2 G5", "tempo": 120, "repeat": 2, )" + kBlip + " } }");
    // A beat lasts 0.5 s at tempo 120. C5 and the rest take a beat each, E5 half a beat, and G5
    // keeps the half beat of the note before it, so one round is 1.5 s and the repeat adds 1.5 to
    // each onset.
    const double onsets[] = {0.0, 1.0, 1.25, 1.5, 2.5, 2.75};
    for (double t : onsets) EXPECT_GT(rms(s, t, t + 0.03), 0.05) << "a note at " << t << " s";
    // Each stretch lies in a rest or starts 0.1 s after an onset, when the blip is over, and ends
    // before the next note: 1.1 to 1.2 comes before the onset at 1.25.
    for (double t : {0.1, 0.6, 1.1, 1.35, 1.6, 2.1, 2.6})
        EXPECT_LT(rms(s, t, t + 0.1), 1e-3) << "silence at " << t << " s";
}

TEST(SynthRender, SequenceNotesPlayTheirPitchesThroughTheInstrument) {
    Samples s = renderJson(R"({ "sound": { "seq": "A4:2 A5", "tempo": 120, "transpose": -12,
                                          "instrument": { "tone": "sine" } } })");
    // Two beats last one second, and A5 takes over that length. Transposing by -12 halves 440 and
    // 880 to 220 and 440.
    EXPECT_NEAR(frequency(s, 0.1, 0.9), 220, 2);
    EXPECT_NEAR(frequency(s, 1.1, 1.9), 440, 3);
}

TEST(SynthRender, KitHitsKeepTheirOwnSoundAndIgnoreTranspose) {
    Samples s = renderJson(R"({ "sound": { "seq": "k:2", "tempo": 60, "transpose": 12,
      "kit": { "k": { "tone": "sine", "freq": 300, "dur": 1 } } } })");
    // If the transposition reached the hit, it would sound at 600 Hz.
    EXPECT_NEAR(frequency(s, 0.1, 0.9), 300, 2);
}

// The sequence lasts 2 s: one silent beat, then an A2 whose release rings on to 2.5 s. In the loop
// that last half second is heard during the silent beat.
TEST(SynthRender, ALoopFoldsItsRingingTailOntoItsStart) {
    const std::string sound = R"("sound": { "seq": "r:1 A2:1", "tempo": 60,
      "instrument": { "tone": "sine", "env": { "a": 0.01, "r": 0.5 } } })";
    Samples once = renderJson("{ " + sound + " }");
    Samples looped = renderJson(R"({ "loop": true, )" + sound + " }");
    EXPECT_EQ(looped.size(), std::size_t(2 * kSampleRate));
    // Without the loop the first beat is silent, so whatever sounds there in the looped render can
    // only be the tail.
    EXPECT_LT(rms(once, 0.0, 0.4), 1e-6);
    EXPECT_GT(rms(looped, 0.0, 0.4), 0.05) << "the tail past the loop's end sounds at its start";
    // The tail ends at 0.5 s and the note starts at 1 s, so this stretch between them stays
    // silent.
    EXPECT_LT(rms(looped, 0.55, 0.95), 1e-6);
    EXPECT_LT(std::abs(looped.back() - looped.front()), 0.05) << "the seam does not click";
}

TEST(SynthRender, AnEnvelopeAroundAMixLetsItsVoicesRingThroughTheRelease) {
    Samples s = renderJson(R"({ "sound": { "mix": [ { "tone": "sine", "freq": 300 } ], "dur": 0.5,
                                          "env": { "a": 0.01, "r": 0.5 } } })");
    // Half a second held and half a second of release make one second.
    EXPECT_NEAR(double(s.size()) / kSampleRate, 1.0, 0.01);
    // The tone has no length of its own; it must go on sounding after the mix's 0.5 s for the
    // release to have something to fade.
    EXPECT_GT(rms(s, 0.6, 0.7), 0.1);
}

TEST(SynthRender, ThePeakIsTheRecipesLevel) {
    Samples s = renderJson(R"({ "level": 0.3, "sound": { "noise": "white", "dur": 0.5 } })");
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    // The raw peak of noise is not known beforehand, so hitting 0.3 this closely shows that the
    // render is scaled to the level.
    EXPECT_NEAR(peak, 0.3, 1e-6);
}

TEST(SynthRender, RandomnessIsSeededAndPerNode) {
    const std::string busy = R"({ "sound": { "mix": [
      { "noise": "white", "dur": 0.3, "lowpass": 2000 },
      { "scatter": { "tone": "sine", "freq": 2000, "dur": 0.01 }, "dur": 0.5, "rate": 40,
        "shifts": [-12, 12], "gains": [0.2, 1] } ] } })";
    // Two separate parses and renders must agree sample for sample, including the scatter's random
    // choices.
    EXPECT_EQ(renderJson(busy), renderJson(busy));

    Samples two = renderJson(R"({ "sound": { "mix": [ { "noise": "white", "dur": 0.2 },
                                                    { "noise": "white", "dur": 0.2, "at": 0.3 } ] } })");
    // The second noise starts at 0.3 s, after the first has ended at 0.2 s, so the two excerpts do
    // not mix.
    std::size_t later = std::size_t(0.3 * kSampleRate);
    Samples first(two.begin(), two.begin() + 4000), second(two.begin() + later, two.begin() + later + 4000);
    EXPECT_NE(first, second) << "two noise nodes are not the same noise";

    auto seeded = [](int seed) {
        return renderJson(R"({ "sound": { "noise": "white", "dur": 0.1, "seed": )" + std::to_string(seed) + " } }");
    };
    EXPECT_EQ(seeded(7), seeded(7));
    EXPECT_NE(seeded(7), seeded(8));
}

TEST(SynthRender, UseTakesADefinitionWithTheNodesOwnFieldsOnTop) {
    const std::string define = R"("define": { "beep": { "tone": "sine", "freq": 440, "dur": 0.5 } }, )";
    // The 660 beside "use" replaces the definition's 440.
    EXPECT_NEAR(frequency(renderJson("{ " + define + R"("sound": { "use": "beep", "freq": 660 } })"), 0.1, 0.4), 660,
                3);
    // null drops the definition's pitch and length, so the notes supply them.
    Samples s = renderJson("{ " + define + R"("sound": { "seq": "E5:4", "tempo": 120,
      "instrument": { "use": "beep", "freq": null, "dur": null } } })");
    // E5 is 659.26 Hz and four beats at tempo 120 last 2 s; the definition's own values would give
    // 440 Hz and 0.5 s.
    EXPECT_NEAR(frequency(s, 0.1, 1.9), 659.26, 4);
    EXPECT_NEAR(double(s.size()) / kSampleRate, 2.0, 0.01);
}

TEST(SynthRender, IncludedDefinitionsAreSharedAndListedAsSources) {
    auto folder = std::filesystem::temp_directory_path() / "cupzoo-synth-include-test";
    // The folder's name is fixed, and a failed ASSERT below returns before the cleanup, so an
    // earlier run may have left files here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "shared");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // recipe is loaded.
    std::ofstream(folder / "shared" / "kit.json")
        << R"({ "define": { "low": { "tone": "sine", "freq": 220, "dur": 0.5 } } })";
    std::ofstream(folder / "song.json") << R"(// comments are allowed
      { "include": ["shared/kit.json"], "sound": { "use": "low" } })";
    // The include is written relative to the recipe's own folder, not the working directory.
    Recipe recipe = loadRecipe(folder / "song.json");
    EXPECT_NEAR(frequency(renderRecipe(recipe), 0.1, 0.4), 220, 2);
    // Stops here on a wrong count, because the next lines index into the list: the recipe itself
    // first, then its include.
    ASSERT_EQ(recipe.sources.size(), 2u);
    EXPECT_EQ(recipe.sources[0], folder / "song.json");
    EXPECT_EQ(recipe.sources[1], folder / "shared/kit.json");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cupzoo::synth
