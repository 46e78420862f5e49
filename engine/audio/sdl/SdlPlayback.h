// A sound playing on one of the SDL device's channels. While it holds the channel
// it forwards stop and volume changes to the device; once it has finished or been
// stopped (or the device has gone) it is a plain record of the play.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace cz {

class SdlAudioDevice;

class SdlPlayback : public Playback {
public:
    SdlPlayback(SdlAudioDevice& device, int channel, std::string sound, double volume)
        : Playback(std::move(sound), volume), device_(&device), channel_(channel) {}

    void setVolume(double v) override;
    void stop() override;

    // Device side.
    int channel() const { return channel_; }
    void detach() { device_ = nullptr; }

private:
    SdlAudioDevice* device_;
    int channel_;
};

}  // namespace cz
