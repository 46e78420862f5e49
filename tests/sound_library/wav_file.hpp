#pragma once
// A strict reader for the sound library's WAV files, written apart from the
// synthesizer's writer so that the test does not trust the code it checks.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct WavFile {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;
    std::string problem;  // empty when the file is a valid PCM WAV

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / channels / sampleRate : 0.0; }
};

WavFile readWav(const std::filesystem::path& file);
