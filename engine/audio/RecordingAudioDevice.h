// The audio device of tests and the headless runner: plays nothing, writes one
// JSON line per request to a log, and completes each playback when the frame
// loop's clock passes its length (looked up by sound name; unknown lengths
// never complete).
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AudioDevice.h"

namespace cz {

class RecordingAudioDevice : public AudioDevice {
public:
    using LengthLookup = std::function<std::optional<double>(const std::string& sound)>;
    struct Entry {
        double t;
        std::string event;  // "play", "stop", "volume", "complete", "master"
        std::string sound, tag;
        int loops = 0;
        double offset = 0, volume = 1;
    };

    explicit RecordingAudioDevice(LengthLookup lengths = {}, std::ostream* log = nullptr)
        : lengths_(std::move(lengths)), log_(log) {}

    std::shared_ptr<Playback> play(const std::string& sound, double offsetMs, int loops, double volume,
                                   const std::string& tag) override;
    void setMasterVolume(double v) override;
    double masterVolume() const override { return master_; }
    void poll(double nowMs) override;

    const std::vector<Entry>& entries() const { return entries_; }
    void record(Entry e);

private:
    class Recorded;
    LengthLookup lengths_;
    std::ostream* log_;
    double now_ = 0, master_ = 1;
    std::vector<Entry> entries_;
    std::vector<std::pair<double, std::weak_ptr<Playback>>> pending_;
};

}  // namespace cz
