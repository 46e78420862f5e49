// One SDL_mixer channel as the device uses it. The channel never plays a cached
// sound's Mix_Chunk directly but a view of it owned here: for a start offset the
// view first covers the sound from the offset to its end, and the channel's gain
// effect widens it to the whole sound on the mixer thread once that first pass is
// under way, so the mixer's own looping replays the whole sound back to back.
//
// Threads: `start`, `setVolume` and `halt` are for the frame loop's thread. The
// effect runs on the mixer's thread; it reads the gain and the view, which the
// loop's thread writes only before `Mix_PlayChannel` (which takes the mixer lock)
// or, for the gain, atomically.
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>

namespace cz {

class MixerChannel {
public:
    explicit MixerChannel(int index) : index_(index) {}
    MixerChannel(const MixerChannel&) = delete;
    MixerChannel& operator=(const MixerChannel&) = delete;

    int index() const { return index_; }
    // Bumped by every start; read by the finished callback to tell plays apart.
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

    // Plays `whole` `plays` times in all (at least 1), the first from `offsetBytes`
    // (a whole number of sample frames, less than the sound's length).
    bool start(Mix_Chunk& whole, std::uint32_t offsetBytes, int plays, double volume);
    // 0 is silent, 1 full; above 1 the samples are amplified (clamped).
    void setVolume(double volume);
    // Stops at once; SDL_mixer calls the finished callback before this returns.
    void halt();

private:
    static void SDLCALL effect(int channel, void* stream, int length, void* self);

    const int index_;
    Mix_Chunk view_{};
    Mix_Chunk* whole_ = nullptr;
    bool widen_ = false;  // mixer thread after start: the view still starts at the offset
    std::atomic<float> gain_{1};
    std::atomic<std::uint64_t> generation_{0};
};

}  // namespace cz
