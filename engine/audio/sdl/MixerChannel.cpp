#include "MixerChannel.h"

#include <cmath>

#include "SampleGain.h"

namespace cz {

bool MixerChannel::start(Mix_Chunk& whole, std::uint32_t offsetBytes, int plays, double volume) {
    // SDL_mixer drops a channel's effects when it finishes, so each play registers
    // the effect anew. Registering takes the mixer lock: a play that just ended on
    // this channel has left the mixer callback before the view is rewritten.
    if (!Mix_RegisterEffect(index_, &MixerChannel::effect, nullptr, this)) return false;
    whole_ = &whole;
    view_.allocated = 0;
    view_.abuf = whole.abuf + offsetBytes;
    view_.alen = whole.alen - offsetBytes;
    view_.volume = MIX_MAX_VOLUME;
    widen_ = offsetBytes > 0;
    generation_.fetch_add(1, std::memory_order_acq_rel);
    setVolume(volume);
    if (Mix_PlayChannel(index_, &view_, plays > 1 ? plays - 1 : 0) != index_) {
        Mix_UnregisterAllEffects(index_);
        return false;
    }
    return true;
}

void MixerChannel::setVolume(double volume) {
    if (!std::isfinite(volume) || volume < 0) volume = 0;
    if (volume <= 1) {
        gain_.store(1, std::memory_order_relaxed);
        Mix_Volume(index_, int(std::lround(volume * MIX_MAX_VOLUME)));
    } else {
        gain_.store(float(volume), std::memory_order_relaxed);
        Mix_Volume(index_, MIX_MAX_VOLUME);
    }
}

void MixerChannel::halt() { Mix_HaltChannel(index_); }

void SDLCALL MixerChannel::effect(int, void* stream, int length, void* self) {
    auto* c = static_cast<MixerChannel*>(self);
    if (c->widen_) {
        // The first pass has been read from the view; the mixer reads the view's
        // buffer again only when it loops, and then it must be the whole sound.
        c->widen_ = false;
        c->view_.abuf = c->whole_->abuf;
        c->view_.alen = c->whole_->alen;
    }
    float gain = c->gain_.load(std::memory_order_relaxed);
    if (gain != 1) applyGain(static_cast<std::int16_t*>(stream), std::size_t(length) / 2, gain);
}

}  // namespace cz
