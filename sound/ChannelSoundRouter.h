// Sends the sound actions of library frames (`playSound`, `stopSound`) through
// the game's channels, so that art and code follow the same channel rules.
#pragma once

#include "engine/audio/SoundRouter.h"

namespace cz {

class ChannelSoundRouter : public SoundRouter {
public:
    void playSound(const std::string& channel, const std::string& sound, int loops, double offsetMs) override;
    void stopSound(const std::string& channel) override;
};

}  // namespace cz
