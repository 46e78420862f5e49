// Helpers for the mixer tests: a scratch sound folder with generated WAV files,
// SDL's audio driver chosen for the test, and polling a device on the wall clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace cz::test {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// 44.1 kHz 16-bit stereo, every sample `level`: the mixer's own format, so what
// comes out can be compared sample for sample.
void writeWav(const std::filesystem::path& file, double ms, std::int16_t level = 8000);

// Sets SDL_AUDIODRIVER (and the disk driver's output file, when given) for the
// devices made afterwards.
void useAudioDriver(const std::string& driver, const std::string& diskFile = {});

using Millis = std::chrono::duration<double, std::milli>;

// Polls `device` every 2 ms until `done` holds or `limit` passes; the time taken.
Millis pollUntil(AudioDevice& device, const std::function<bool()>& done, Millis limit);

// Counts the "soundComplete" events of a playback.
struct CompletionCount {
    explicit CompletionCount(Playback& p);
    ~CompletionCount() { connection.disconnect(); }
    CompletionCount(const CompletionCount&) = delete;
    CompletionCount& operator=(const CompletionCount&) = delete;
    int count = 0;
    Connection connection;
};

}  // namespace cz::test
