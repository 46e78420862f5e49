// Where sound requests of the library's frame actions go. The engine's own
// router plays straight on the device, one playback per channel; a game puts
// its own channel rules in its place.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "AudioDevice.h"

namespace cz {

class SoundRouter {
public:
    virtual ~SoundRouter() = default;
    virtual void playSound(const std::string& channel, const std::string& sound, int loops, double offsetMs) = 0;
    virtual void stopSound(const std::string& channel) = 0;
};

class DirectSoundRouter : public SoundRouter {
public:
    explicit DirectSoundRouter(AudioDevice& device) : device_(device) {}
    void playSound(const std::string& channel, const std::string& sound, int loops, double offsetMs) override {
        stopSound(channel);
        channels_[channel] = device_.play(sound, offsetMs, loops, 1, channel);
    }
    void stopSound(const std::string& channel) override {
        if (auto it = channels_.find(channel); it != channels_.end() && it->second) it->second->stop();
    }

private:
    AudioDevice& device_;
    std::map<std::string, std::shared_ptr<Playback>> channels_;
};

}  // namespace cz
