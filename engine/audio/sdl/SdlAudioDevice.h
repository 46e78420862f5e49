// The desktop's audio device, over SDL_mixer. Sounds are the WAV files of one
// folder, NAME.wav, loaded the first time a name is played and kept for the run.
// A name that could reach outside the folder is refused; a name with no file
// plays nothing. Each is reported once on the log, and the play returns a
// SilentPlayback that never completes. Without a sound device every play is
// silent (one line on the log says so) and the game goes on.
//
// Completion: SDL_mixer reports a finished channel on its own thread; that only
// records the channel in a locked list. `poll`, on the frame loop's thread, turns
// the records into `complete()` on their playbacks. A stopped playback never
// completes, and neither does one whose channel was taken by a later play.
//
// One device at a time owns the mixer (SDL_mixer's finished callback is global);
// a second one stays silent. Everything here is for the frame loop's thread.
#pragma once

#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace cz {

class SdlPlayback;

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 32;

    explicit SdlAudioDevice(std::string folder, std::ostream& log = std::cerr);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False when there is no sound device: every play is silent.
    bool isOpen() const { return open_; }

    std::shared_ptr<Playback> play(const std::string& sound, double offsetMs, int loops, double volume,
                                   const std::string& tag) override;
    void setMasterVolume(double v) override;
    double masterVolume() const override { return master_; }
    void poll(double nowMs) override;

    // For SdlPlayback, while it holds its channel.
    void volumeChanged(SdlPlayback& playback);
    void stopPlayback(SdlPlayback& playback);

private:
    struct Slot;
    struct Finished {
        int channel;
        std::uint64_t generation;
    };
    friend struct MixerCallbacks;

    void open();
    Mix_Chunk* chunkFor(const std::string& sound);
    Slot* freeSlot();
    Slot* slotOf(SdlPlayback& playback);
    void reportOnce(const std::string& key, const std::string& line);
    void channelFinished(int channel);  // the mixer's thread

    std::string folder_;
    std::ostream& log_;
    bool audioInit_ = false, open_ = false;
    int frequency_ = 0, frameBytes_ = 0;
    double master_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the name has no playable file
    std::set<std::string> reported_;
    std::vector<Slot> slots_;
    std::vector<std::weak_ptr<Playback>> endedAtOnce_;  // offsets past the end: complete at the next poll
    std::mutex finishedMutex_;
    std::vector<Finished> finished_;
};

}  // namespace cz
