/*
 * Hands library sound actions straight to SoundPlayControl, where mute and channel rules apply;
 * fractions of a millisecond are cut off.
 */
#include "ChannelSoundRouter.h"

#include "SoundPlayControl.h"

namespace cz {

void ChannelSoundRouter::playSound(const std::string& channel, const std::string& sound, int loops, double offsetMs) {
    SoundPlayControl::playSoundMethod(channel, sound, loops, int(offsetMs));
}

void ChannelSoundRouter::stopSound(const std::string& channel) { SoundPlayControl::stopSoundMethod(channel); }

}  // namespace cz
