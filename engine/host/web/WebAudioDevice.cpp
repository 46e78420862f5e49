/*
 * Plays sounds through the browser and completes their playbacks on the frame loop. Each accepted
 * play is numbered; the browser reports that number when the sound ends, the exported C function
 * records it with the active device, and the next poll finds the playback and completes it. The
 * device holds weak references, so it does not keep a playback object alive between polls.
 */
#include "WebAudioDevice.h"

#include <emscripten/emscripten.h>
#include <cmath>

#include "WebBridge.h"
#include "engine/audio/SoundName.h"

namespace cz {

namespace {
WebAudioDevice* activeDevice = nullptr;
}

class WebAudioDevice::WebPlayback : public Playback {
public:
    WebPlayback(int id, std::string sound, double volume) : Playback(std::move(sound), volume), id_(id) {}
    void setVolume(double v) override {
        Playback::setVolume(v);
        // Negative, infinite or NaN volumes reach the browser as 0.
        if (!stopped() && !finished()) cz_audio_volume(id_, std::isfinite(v) && v > 0 ? v : 0);
    }
    void stop() override {
        // Checked before the base class records the stop, or the browser would not be told and the
        // sound would play on.
        if (!stopped() && !finished()) cz_audio_stop(id_);
        Playback::stop();
    }

private:
    int id_;
};

WebAudioDevice::WebAudioDevice() { activeDevice = this; }

WebAudioDevice::~WebAudioDevice() {
    for (auto& [id, weak] : playing_)
        if (auto p = weak.lock()) p->stop();
    if (activeDevice == this) activeDevice = nullptr;
}

WebAudioDevice* WebAudioDevice::active() { return activeDevice; }

std::shared_ptr<Playback> WebAudioDevice::play(const std::string& sound, double offsetMs, int loops, double volume,
                                               const std::string& tag) {
    // A refused name takes no number, and the caller still gets a playback object, a silent one.
    if (!isSafeSoundName(sound)) return std::make_shared<SilentPlayback>(sound, volume);
    const int id = nextId_++;
    auto p = std::make_shared<WebPlayback>(id, sound, volume);
    cz_audio_play(id, sound.c_str(), tag.c_str(), std::isfinite(offsetMs) ? offsetMs : 0, loops,
                  std::isfinite(volume) && volume > 0 ? volume : 0);
    playing_[id] = p;
    return p;
}

void WebAudioDevice::setMasterVolume(double v) {
    master_ = std::isfinite(v) && v > 0 ? v : 0;
    cz_audio_master(master_);
}

void WebAudioDevice::ended(int id) { ended_.push_back(id); }

void WebAudioDevice::poll(double) {
    std::vector<std::shared_ptr<WebPlayback>> done;
    for (int id : ended_) {
        auto it = playing_.find(id);
        if (it == playing_.end()) continue;
        // The strong reference keeps the playback alive until it has been completed; one already
        // released is skipped.
        if (auto p = it->second.lock()) done.push_back(std::move(p));
        playing_.erase(it);
    }
    ended_.clear();
    std::erase_if(playing_, [](auto& entry) { return entry.second.expired(); });
    // Listeners run after the list is settled: they may play or stop sounds.
    for (auto& p : done) p->complete();
}

}  // namespace cz

extern "C" EMSCRIPTEN_KEEPALIVE void cz_web_sound_ended(int id) {
    if (cz::WebAudioDevice* d = cz::WebAudioDevice::active()) d->ended(id);
}
