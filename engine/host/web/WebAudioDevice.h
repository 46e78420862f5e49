// The browser's audio device, over Web Audio: the same synthesized sounds as the
// desktop (NAME.flac beside the page, lossless copies of the built WAV files),
// fetched and decoded on first use. Each play is one buffer source through its
// own gain (volumes above 1 are gains, as on the desktop) into a master gain.
// A start offset plays the first pass from that point and the further loops
// whole. The browser reports a sound's end from its event loop; that is only
// recorded, and `poll`, on the frame loop, completes the playback. A stopped
// playback never completes; neither does a sound that cannot be fetched or
// decoded, and a name that is not a plain file name is refused. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace cz {

class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    std::shared_ptr<Playback> play(const std::string& sound, double offsetMs, int loops, double volume,
                                   const std::string& tag) override;
    void setMasterVolume(double v) override;
    double masterVolume() const override { return master_; }
    void poll(double nowMs) override;

    // From the browser, between frames: playback `id` has played out.
    void ended(int id);
    // The device the browser reports to while it lives (one at a time).
    static WebAudioDevice* active();

private:
    class WebPlayback;

    double master_ = 1;
    int nextId_ = 1;
    std::map<int, std::weak_ptr<WebPlayback>> playing_;
    std::vector<int> ended_;
};

}  // namespace cz
