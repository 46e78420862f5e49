// Sound output. A device plays named sounds of the sound library; each play
// returns a Playback that can be stopped or have its volume changed (a volume
// above 1 is a gain). A playback that reaches its natural end dispatches
// "soundComplete" on itself from the frame loop (never from the mixer's thread);
// a stopped one never does.
//
// `loops` is how many times the sound plays back to back; 0 and 1 both play it
// once. `offsetMs` starts the first play that far into the sound.
#pragma once

#include <memory>
#include <string>

#include "engine/events/EventDispatcher.h"

namespace cz {

class Playback : public EventDispatcher {
public:
    virtual void setVolume(double v) { volume_ = v; }
    double volume() const { return volume_; }
    virtual void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    bool finished() const { return finished_; }
    const std::string& sound() const { return sound_; }

    // Device side: called from the frame loop when the sound has played out.
    void complete() {
        if (stopped_ || finished_) return;
        finished_ = true;
        dispatchEvent(Event::SOUND_COMPLETE);
    }

protected:
    explicit Playback(std::string sound, double volume) : sound_(std::move(sound)), volume_(volume) {}

private:
    std::string sound_;
    double volume_;
    bool stopped_ = false, finished_ = false;
};

// A playback that never sounds, for a channel before its first sound and for
// sounds that cannot be played.
class SilentPlayback : public Playback {
public:
    explicit SilentPlayback(std::string sound = {}, double volume = 1) : Playback(std::move(sound), volume) {}
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // `tag` names the caller's channel for logs; it does not change the sound.
    virtual std::shared_ptr<Playback> play(const std::string& sound, double offsetMs, int loops, double volume,
                                           const std::string& tag) = 0;
    virtual void setMasterVolume(double v) = 0;
    virtual double masterVolume() const = 0;
    // Called once a frame by the loop: delivers completions that are due.
    virtual void poll(double nowMs) {}
};

}  // namespace cz
