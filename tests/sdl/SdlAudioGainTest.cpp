// What the mixer device actually outputs for a volume, above 1 included, and a
// master volume: SDL's disk driver writes the mixed stream to a file at the real
// rate, and the sound played is a constant level, so the levels in the file are
// the volumes applied.
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AudioTestKit.h"

namespace cz {
namespace {
using namespace test;
using namespace std::chrono_literals;

constexpr std::int16_t kLevel = 2000;

std::vector<std::int16_t> readSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> out;
    std::int16_t s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) out.push_back(s);
    return out;
}

// The distinct levels of the stream in order, counting only steady stretches
// (at least 10 ms of stereo samples) and leaving out silence.
std::vector<int> steadyLevels(const std::vector<std::int16_t>& samples) {
    std::vector<int> levels;
    size_t i = 0;
    while (i < samples.size()) {
        size_t j = i;
        while (j < samples.size() && samples[j] == samples[i]) ++j;
        if (j - i >= 882 && samples[i] != 0 && (levels.empty() || levels.back() != samples[i]))
            levels.push_back(samples[i]);
        i = j;
    }
    return levels;
}

// Plays the constant sound through a fresh device; `during` runs while it plays.
std::vector<int> playAndListen(double volume, double master, double ms,
                               const std::function<void(AudioDevice&, Playback&)>& during = {}) {
    // The disk driver announces itself on SDL's log at every open.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    ScratchFolder scratch;
    writeWav(scratch.path() / "flat.wav", ms, kLevel);
    auto out = scratch.path() / "out.raw";
    useAudioDriver("disk", out.string());
    std::ostringstream log;
    {
        SdlAudioDevice device(scratch.str(), log);
        EXPECT_TRUE(device.isOpen()) << log.str();
        if (!device.isOpen()) return {};
        device.setMasterVolume(master);
        auto p = device.play("flat", 0, 1, volume, "");
        CompletionCount done(*p);
        if (during) during(device, *p);
        pollUntil(
            device, [&] { return done.count > 0; }, 2000ms);
        EXPECT_EQ(done.count, 1);
    }
    return steadyLevels(readSamples(out));
}

TEST(SdlAudioGain, VolumeAndMasterScaleTheSamplesAndVolumeAboveOneAmplifies) {
    struct Case {
        double volume, master;
        std::vector<int> heard;
    } cases[] = {
        {1, 1, {kLevel}},     {0.5, 1, {kLevel / 2}}, {4, 1, {kLevel * 4}}, {2, 0.25, {kLevel / 2}},
        {1, 3, {kLevel * 3}}, {30, 1, {32767}},  // clamped, not wrapped around
        {0, 1, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", master " << c.master);
        EXPECT_EQ(playAndListen(c.volume, c.master, 80), c.heard);
    }
}

TEST(SdlAudioGain, ChangesApplyToASoundThatIsPlaying) {
    auto heard = playAndListen(1, 1, 600, [](AudioDevice& device, Playback& p) {
        pollUntil(
            device, [] { return false; }, 150ms);
        p.setVolume(3);
        pollUntil(
            device, [] { return false; }, 150ms);
        device.setMasterVolume(0.5);
    });
    EXPECT_EQ(heard, (std::vector<int>{kLevel, kLevel * 3, kLevel * 3 / 2}));
}

}  // namespace
}  // namespace cz
