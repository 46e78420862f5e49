/*
 * Turns requests into timestamped entries, kept in memory and optionally written as JSON lines,
 * and ends sounds by the clock alone. `play` queues a playback with its computed end; `poll` moves
 * the clock, drops stopped or released playbacks and completes those due. Playbacks log their own
 * stops and volume changes through a reference to the device, so it must outlive them.
 */
#include "RecordingAudioDevice.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace cz {

class RecordingAudioDevice::Recorded : public Playback {
public:
    Recorded(RecordingAudioDevice& d, std::string sound, double volume, std::string tag)
        : Playback(std::move(sound), volume), device_(d), tag_(std::move(tag)) {}
    void setVolume(double v) override {
        Playback::setVolume(v);
        if (!stopped() && !finished()) device_.record({0, "volume", sound(), tag_, 0, 0, v});
    }
    void stop() override {
        // Logged before the base call, which sets the flag tested here; a second stop logs
        // nothing.
        if (!stopped() && !finished()) device_.record({0, "stop", sound(), tag_, 0, 0, volume()});
        Playback::stop();
    }
    const std::string& tag() const { return tag_; }

private:
    RecordingAudioDevice& device_;
    std::string tag_;
};

void RecordingAudioDevice::record(Entry e) {
    // Callers pass 0 as the time; the clock moves only in `poll`, so entries between two polls
    // share a time.
    e.t = now_;
    if (log_) {
        nlohmann::json j{{"t", e.t}, {"event", e.event}};
        if (!e.sound.empty()) j["sound"] = e.sound;
        if (!e.tag.empty()) j["channel"] = e.tag;
        if (e.event == "play") {
            j["loops"] = e.loops;
            j["offset"] = e.offset;
        }
        if (e.event != "complete") j["volume"] = e.volume;
        *log_ << j.dump() << '\n';
        log_->flush();
    }
    entries_.push_back(std::move(e));
}

std::shared_ptr<Playback> RecordingAudioDevice::play(const std::string& sound, double offsetMs, int loops,
                                                     double volume, const std::string& tag) {
    record({0, "play", sound, tag, loops, offsetMs, volume});
    auto p = std::make_shared<Recorded>(*this, sound, volume, tag);
    if (lengths_) {
        if (auto len = lengths_(sound)) {
            // A 500 ms sound played 3 times from offset 200 ends after 1300 ms; an offset past the
            // end gives 0, due at the next poll.
            double total = *len * std::max(1, loops) - offsetMs;
            pending_.push_back({now_ + std::max(0.0, total), p});
        }
    }
    return p;
}

void RecordingAudioDevice::setMasterVolume(double v) {
    master_ = v;
    record({0, "master", "", "", 0, 0, v});
}

void RecordingAudioDevice::poll(double nowMs) {
    now_ = nowMs;
    std::vector<std::shared_ptr<Playback>> due;
    // Due playbacks leave the queue before any listener runs, because a listener may call `play`,
    // which appends to `pending_`.
    std::erase_if(pending_, [&](auto& p) {
        auto pb = p.second.lock();
        if (!pb || pb->stopped()) return true;
        if (p.first > nowMs) return false;
        due.push_back(pb);
        return true;
    });
    for (auto& pb : due) {
        auto* r = static_cast<Recorded*>(pb.get());
        record({0, "complete", pb->sound(), r->tag(), 0, 0, pb->volume()});
        pb->complete();
    }
}

}  // namespace cz
