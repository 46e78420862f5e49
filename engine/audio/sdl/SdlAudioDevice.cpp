/*
 * Plays sounds on a fixed set of mixer channels, each wrapped in a slot that links it to its
 * current playback. `play` finds the cached chunk, turns the offset into bytes and starts a free
 * slot; volume changes and stops find their way back through `slotOf`. Ends arrive through
 * `channelFinished` as channel and generation pairs, which `poll` matches against the slots before
 * it completes anything. When opening fails at any step, `open_` stays false and `play` hands out
 * silent playbacks.
 */
#include "SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "MixerChannel.h"
#include "SdlPlayback.h"
#include "engine/audio/SoundName.h"

namespace cz {

namespace {
// The device whose channels SDL_mixer's (global, argument-less) finished callback reports.
std::atomic<SdlAudioDevice*> mixerOwner{nullptr};
}  // namespace

// Bridges the plain function pointer SDL_mixer wants to the device's private `channelFinished`, as
// its friend; with no owner the report is dropped.
struct MixerCallbacks {
    static void SDLCALL finished(int channel) {
        if (SdlAudioDevice* d = mixerOwner.load(std::memory_order_acquire)) d->channelFinished(channel);
    }
};

struct SdlAudioDevice::Slot {
    std::unique_ptr<MixerChannel> channel;
    bool busy = false;                    // until its end is polled or it is stopped
    // Kept apart from the master volume so that a master of 0 can be raised again without losing
    // it.
    double volume = 1;                    // the playback's, before the master volume
    std::weak_ptr<SdlPlayback> playback;  // may expire while the sound plays on
};

SdlAudioDevice::SdlAudioDevice(std::string folder, std::ostream& log) : folder_(std::move(folder)), log_(log) {
    open();
}

void SdlAudioDevice::open() {
    // With no sound card ALSA fills stderr while failing; try only the sound servers then.
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    std::error_code ec;
    if ((!chosen || !*chosen) && !std::filesystem::exists("/dev/snd", ec))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_ << "cupzoo: no sound device (SDL: " << SDL_GetError() << "); playing without sound" << std::endl;
        return;
    }
    // Tracked apart from `open_`, so the destructor shuts the subsystem down even when a later
    // step fails.
    audioInit_ = true;
    SdlAudioDevice* none = nullptr;
    // Claims the mixer only if nobody holds it; each failure below gives the claim back so another
    // device can open.
    if (!mixerOwner.compare_exchange_strong(none, this)) {
        log_ << "cupzoo: the sound mixer is in use by another device; this one is silent" << std::endl;
        return;
    }
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        log_ << "cupzoo: no sound device (SDL: " << Mix_GetError() << "); playing without sound" << std::endl;
        mixerOwner.store(nullptr);
        return;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The gain effect treats the stream as 16-bit samples, so no other format will do. The rate
    // and channel count may differ from those asked for, hence the query.
    if (format != AUDIO_S16SYS || frequency <= 0 || channels <= 0) {
        log_ << "cupzoo: the sound device has an unusable format; playing without sound" << std::endl;
        Mix_CloseAudio();
        mixerOwner.store(nullptr);
        return;
    }
    frequency_ = frequency;
    // Two bytes a sample: a stereo frame takes 4 bytes.
    frameBytes_ = channels * 2;
    Mix_AllocateChannels(kChannels);
    slots_.resize(kChannels);
    for (int i = 0; i < kChannels; ++i) slots_[i].channel = std::make_unique<MixerChannel>(i);
    // Installed after the slots exist, since the callback indexes them.
    Mix_ChannelFinished(&MixerCallbacks::finished);
    open_ = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        // The order matters: with the callback gone, halting reports nothing to a device being
        // torn down, and halting comes before the chunks are freed because the channels still read
        // their samples. Playbacks held elsewhere are detached, as they may outlive the device.
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (auto& s : slots_)
            if (auto p = s.playback.lock()) p->detach();
        for (auto& [name, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        mixerOwner.store(nullptr);
    }
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::reportOnce(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second) log_ << line << std::endl;
}

Mix_Chunk* SdlAudioDevice::chunkFor(const std::string& sound) {
    auto found = chunks_.find(sound);
    if (found != chunks_.end()) return found->second;
    std::string path = folder_ + "/" + sound + ".wav";
    Mix_Chunk* chunk = nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reportOnce("missing:" + sound, "cupzoo: no sound '" + sound + "' in " + folder_);
    } else if (!(chunk = Mix_LoadWAV(path.c_str()))) {
        reportOnce("missing:" + sound, "cupzoo: sound '" + sound + "' cannot be played (SDL: " + Mix_GetError() + ")");
    } else if (chunk->alen < Uint32(frameBytes_)) {
        // Later code relies on at least one whole frame: `play` subtracts a frame from the
        // unsigned length.
        reportOnce("missing:" + sound, "cupzoo: sound '" + sound + "' is empty");
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    // Failures are cached as null too, so a missing file is looked for only once.
    chunks_[sound] = chunk;
    return chunk;
}

SdlAudioDevice::Slot* SdlAudioDevice::freeSlot() {
    for (auto& s : slots_)
        if (!s.busy) return &s;
    return nullptr;
}

// Null for a playback that no longer owns its channel, including those made with channel -1. The
// identity check keeps an old playback from changing the sound that took over its slot.
SdlAudioDevice::Slot* SdlAudioDevice::slotOf(SdlPlayback& playback) {
    if (playback.channel() < 0 || playback.channel() >= int(slots_.size())) return nullptr;
    Slot& s = slots_[playback.channel()];
    return s.busy && s.playback.lock().get() == &playback ? &s : nullptr;
}

std::shared_ptr<Playback> SdlAudioDevice::play(const std::string& sound, double offsetMs, int loops, double volume,
                                               const std::string&) {
    if (!open_) return std::make_shared<SilentPlayback>(sound, volume);
    if (!isSafeSoundName(sound)) {
        reportOnce("unsafe:" + sound, "cupzoo: refused the sound name '" + sound + "'");
        return std::make_shared<SilentPlayback>(sound, volume);
    }
    Mix_Chunk* whole = chunkFor(sound);
    if (!whole) return std::make_shared<SilentPlayback>(sound, volume);

    int plays = std::max(1, loops);
    // The offset in whole sample frames; one at or past the end uses up the first play.
    double lengthMs = double(whole->alen / frameBytes_) * 1000.0 / frequency_;
    std::uint32_t offsetBytes = 0;
    if (std::isfinite(offsetMs) && offsetMs > 0) {
        // With loops 3, two whole plays remain; with loops 1, none does and the playback ends
        // without a channel.
        if (offsetMs >= lengthMs) {
            --plays;
        } else {
            // Truncated to whole frames, so the channels stay aligned: 100 ms at 44100 Hz is 4410
            // frames, or 17640 bytes in stereo. The minimum leaves at least one frame to play.
            auto frames = std::uint32_t(offsetMs * frequency_ / 1000.0);
            offsetBytes = std::min(frames * std::uint32_t(frameBytes_), whole->alen - Uint32(frameBytes_));
        }
    }
    if (plays == 0) {
        auto p = std::make_shared<SdlPlayback>(*this, -1, sound, volume);
        p->detach();
        // Completed in the next `poll`, not here, so the caller has time to add a listener. Only a
        // weak reference is kept, so a playback nobody holds is forgotten.
        endedAtOnce_.push_back(p);
        return p;
    }

    Slot* slot = freeSlot();
    if (!slot) {
        reportOnce("busy",
                   "cupzoo: all " + std::to_string(kChannels) + " sound channels are busy; some sounds are dropped");
        return std::make_shared<SilentPlayback>(sound, volume);
    }
    auto p = std::make_shared<SdlPlayback>(*this, slot->channel->index(), sound, volume);
    if (!slot->channel->start(*whole, offsetBytes, plays, volume * master_)) {
        reportOnce("start:" + sound, "cupzoo: sound '" + sound + "' did not start (SDL: " + Mix_GetError() + ")");
        return std::make_shared<SilentPlayback>(sound, volume);
    }
    // Set only after a successful start, so a failed one leaves the slot free.
    slot->busy = true;
    slot->volume = volume;
    slot->playback = p;
    return p;
}

void SdlAudioDevice::setMasterVolume(double v) {
    master_ = std::isfinite(v) && v > 0 ? v : 0;
    // Recomputed from the playback's own volume: 1.5 under a master of 0.5 plays at 0.75.
    for (auto& s : slots_)
        if (s.busy) s.channel->setVolume(s.volume * master_);
}

void SdlAudioDevice::volumeChanged(SdlPlayback& playback) {
    if (Slot* s = slotOf(playback)) {
        s->volume = playback.volume();
        s->channel->setVolume(s->volume * master_);
    }
}

void SdlAudioDevice::stopPlayback(SdlPlayback& playback) {
    Slot* s = slotOf(playback);
    if (!s) return;
    // The slot is released before the halt because halting calls `channelFinished` before it
    // returns; `poll` then finds the slot idle, or on a newer generation, and skips the record.
    s->busy = false;
    s->playback.reset();
    playback.detach();
    s->channel->halt();
}

void SdlAudioDevice::channelFinished(int channel) {
    if (channel < 0 || channel >= int(slots_.size())) return;
    // Taken at the moment of the end, so a record of generation 5 cannot end generation 6 on the
    // same channel.
    std::uint64_t generation = slots_[channel].channel->generation();
    std::lock_guard<std::mutex> lock(finishedMutex_);
    finished_.push_back({channel, generation});
}

void SdlAudioDevice::poll(double) {
    std::vector<Finished> finished;
    {
        std::lock_guard<std::mutex> lock(finishedMutex_);
        // Swapped out to keep the lock short and free it before listeners run: one that stops a
        // sound re-enters `channelFinished`, which takes the same mutex.
        finished.swap(finished_);
    }
    std::vector<std::shared_ptr<SdlPlayback>> done;
    for (const Finished& f : finished) {
        Slot& s = slots_[f.channel];
        if (!s.busy || s.channel->generation() != f.generation) continue;  // stopped, or taken again since
        s.busy = false;
        // The slot is freed even if the caller dropped the playback; then there is nobody to
        // notify.
        if (auto p = s.playback.lock()) {
            p->detach();
            done.push_back(std::move(p));
        }
        s.playback.reset();
    }
    std::vector<std::weak_ptr<Playback>> atOnce;
    // Emptied before dispatch, since a listener may play another sound past its end; that one
    // waits for the next poll.
    atOnce.swap(endedAtOnce_);
    // Listeners run after the channels are settled: they may play or stop sounds.
    for (auto& p : done) p->complete();
    for (auto& w : atOnce)
        if (auto p = w.lock()) p->complete();
}

}  // namespace cz
