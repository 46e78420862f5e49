// Every sound the game asks for by name is built, plays, and has the length
// its moment needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "wav_file.hpp"

namespace {

enum class Length { Effect, Long, Music, Dance };

// Limits in seconds; both ends are allowed.
struct Range {
    double min, max;
};

Range rangeOf(Length length) {
    switch (length) {
        case Length::Effect:
            return {0.02, 1.5};
        case Length::Long:
            return {3.0, 8.0};  // the bird's crazy spell
        case Length::Music:
            return {20.0, 40.0};  // loops: music and ambience
        case Length::Dance:
            return {40.0, 60.0};  // the rabbit's songs, played once
    }
    // Reached only for a value outside the enum. The range then admits no sound longer than zero
    // seconds.
    return {0, 0};
}

// The name is the file's name without .wav and also becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct Sound {
    const char* name;
    Length length;
    bool loops;
};

// A new row is enough to have a file tested; setting its last field also enters it in the seam
// test. Length and looping are separate: the dances are long but play once.
const Sound kSounds[] = {
    {"bgm1", Length::Music, true},      {"bgm2", Length::Music, true},      {"music2", Length::Music, true},
    {"rain", Length::Music, true},      {"dance1", Length::Dance, false},   {"dance2", Length::Dance, false},
    {"CRAZY", Length::Long, false},     {"click", Length::Effect, false},   {"done3", Length::Effect, false},
    {"done1", Length::Effect, false},   {"csound2", Length::Effect, false}, {"fly", Length::Effect, false},
    {"drop2", Length::Effect, false},   {"hou1", Length::Effect, false},    {"hou2", Length::Effect, false},
    {"wa", Length::Effect, false},      {"wrong", Length::Effect, false},   {"kick1", Length::Effect, false},
    {"kick2", Length::Effect, false},   {"kick3", Length::Effect, false},   {"kick4", Length::Effect, false},
    {"kick5", Length::Effect, false},   {"kick6", Length::Effect, false},   {"dog1", Length::Effect, false},
    {"dog2", Length::Effect, false},    {"dog3", Length::Effect, false},    {"dog4", Length::Effect, false},
    {"bird", Length::Effect, false},    {"bird1", Length::Effect, false},   {"bird2", Length::Effect, false},
    {"hit", Length::Effect, false},     {"sui", Length::Effect, false},     {"freeze", Length::Effect, false},
    {"baozha", Length::Effect, false},  {"win", Length::Effect, false},     {"elephant1", Length::Effect, false},
    {"fall1", Length::Effect, false},   {"frog1", Length::Effect, false},   {"frog2", Length::Effect, false},
    {"rabbit1", Length::Effect, false},
};

std::vector<Sound> loopingSounds() {
    std::vector<Sound> loops;
    std::copy_if(std::begin(kSounds), std::end(kSounds), std::back_inserter(loops),
                 [](const Sound& s) { return s.loops; });
    return loops;
}

// Makes a failure name its sound, as in GameSounds/LoopingSound.JoinsWithoutAClick/rain, instead
// of giving an index.
std::string nameOf(const testing::TestParamInfo<Sound>& info) { return info.param.name; }

// CUPZOO_SOUND_DIR must be defined as a string when this is compiled.
WavFile readSound(const Sound& sound) { return readWav(std::string(CUPZOO_SOUND_DIR) + "/" + sound.name + ".wav"); }

// Two fixtures, because a suite runs all its tests on all its parameters: in a single one, the
// seam test would also run on sounds that do not loop.
class SoundLibrary : public testing::TestWithParam<Sound> {};
class LoopingSound : public testing::TestWithParam<Sound> {};

TEST_P(SoundLibrary, IsAPlayableWavOfTheRightLength) {
    const Sound& sound = GetParam();
    WavFile wav = readSound(sound);
    // After a read problem the other fields may be unset or only partly filled, so the test stops
    // here.
    ASSERT_EQ(wav.problem, "");
    EXPECT_EQ(wav.channels, 1);
    EXPECT_GE(wav.sampleRate, 22050);
    // The mean below divides by the number of samples.
    ASSERT_FALSE(wav.samples.empty());

    Range range = rangeOf(sound.length);
    EXPECT_GE(wav.seconds(), range.min);
    EXPECT_LE(wav.seconds(), range.max);

    int peak = 0;
    std::size_t clipped = 0;
    double energy = 0;
    for (std::int16_t s : wav.samples) {
        // As an int, -32768 has the absolute value 32768, which 16 bits cannot hold.
        peak = std::max(peak, std::abs(int(s)));
        // Adds 1 for a sample at either end of the range: 32767, -32767 or -32768.
        clipped += std::abs(int(s)) >= 32767;
        energy += double(s) * s;
    }
    // Full scale becomes 1, so the limit of 0.02 below is about 655 in sample units.
    double rms = std::sqrt(energy / double(wav.samples.size())) / 32768.0;
    EXPECT_GE(peak, 32768 / 4) << "too quiet to hear beside the other sounds";
    EXPECT_GE(rms, 0.02) << "mostly silence";
    // Allows 5 samples in 10000 at full scale, or 22 in a stretch of 44100.
    EXPECT_LE(double(clipped), 0.0005 * double(wav.samples.size())) << "clipped";
}

TEST_P(LoopingSound, JoinsWithoutAClick) {
    WavFile wav = readSound(GetParam());
    ASSERT_EQ(wav.problem, "");
    // Three samples give at least two steps, so the position picked below exists.
    ASSERT_GT(wav.samples.size(), 2u);
    // The step across the seam is no larger than the file's own largest steps.
    std::vector<int> steps;
    for (std::size_t i = 1; i < wav.samples.size(); ++i) steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
    // Puts the step at the 99.9th percentile in its place without a full sort. Of 100000 steps it
    // is number 99900 counting from 0, so the 99 after it, such as a few sharp attacks, do not
    // raise the limit.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    // In a loop the first sample follows the last one directly.
    int seam = std::abs(wav.samples.front() - wav.samples.back());
    EXPECT_LE(seam, steps[steps.size() * 999 / 1000]);
}

// Both suites can share the prefix because their own names differ. A looping sound runs in both.
INSTANTIATE_TEST_SUITE_P(GameSounds, SoundLibrary, testing::ValuesIn(kSounds), nameOf);
INSTANTIATE_TEST_SUITE_P(GameSounds, LoopingSound, testing::ValuesIn(loopingSounds()), nameOf);

}  // namespace
