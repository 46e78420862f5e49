/*
 * Gives the mixer tests sound files on disk, a chosen SDL driver and a clocked poll loop.
 * ScratchFolder supplies the directory that writeWav fills with PCM sound. useAudioDriver only
 * sets environment variables, so it has to run before the device is made. pollUntil then drives
 * the device, whose polls deliver the events a CompletionCount counts.
 */
#include "AudioTestKit.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace cz::test {

ScratchFolder::ScratchFolder() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        path_ = base / ("cupzoo-sdl-test-" + std::to_string(rd()));
        // False means the name is already taken, so another random number is tried, up to 100
        // times.
        if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no scratch folder");
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {
void put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}
}  // namespace

void writeWav(const std::filesystem::path& file, double ms, std::int16_t level) {
    const std::uint32_t rate = 44100, channels = 2;
    auto frames = std::uint32_t(ms * rate / 1000);
    std::uint32_t bytes = frames * channels * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // 36 is the header that follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's head.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (std::uint32_t i = 0; i < frames * channels; ++i) put16(out, std::uint16_t(level));
}

void useAudioDriver(const std::string& driver, const std::string& diskFile) {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    if (!diskFile.empty()) setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
}

Millis pollUntil(AudioDevice& device, const std::function<bool()>& done, Millis limit) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        Millis spent = std::chrono::steady_clock::now() - start;
        // The time passed in starts from 0 again at each call. Polling comes before the check, so
        // done sees what this very poll dispatched.
        device.poll(spent.count());
        if (done() || spent > limit) return spent;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The listener captures this, so the object must stay where it was built.
CompletionCount::CompletionCount(Playback& p)
    : connection(p.addEventListener(Event::SOUND_COMPLETE, [this](Event&) { ++count; })) {}

}  // namespace cz::test
