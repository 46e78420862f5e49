/*
 * Updates the base record first, then tells the device while one is still attached.
 */
#include "SdlPlayback.h"

#include "SdlAudioDevice.h"

namespace cz {

void SdlPlayback::setVolume(double v) {
    Playback::setVolume(v);
    if (device_) device_->volumeChanged(*this);
}

void SdlPlayback::stop() {
    Playback::stop();
    if (device_) device_->stopPlayback(*this);
}

}  // namespace cz
