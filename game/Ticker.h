// The one shared per-frame clock: after `init` it measures the milliseconds
// since the previous display frame and broadcasts "Ticker" to its callbacks
// with `dt` (whole milliseconds) and `factor` (dt / 1000 x fps: 1 for a frame
// of exactly the nominal length). A paused frame's time is dropped, so the
// first frame after a pause reports only its own interval.
//
// One per run, reached through getInstance (a runtime service).
#pragma once

#include <cstdint>
#include <functional>

#include "Broadcaster.h"
#include "engine/events/Connection.h"

namespace cz {

class DisplayObject;

class Ticker : public Broadcaster {
public:
    static constexpr const char* KEY = "Ticker";

    Ticker() : Broadcaster(KEY) {}

    static Ticker& getInstance();

    // Ticks on the enter-frame of `driver`, for as long as it lives.
    void init(DisplayObject& driver, unsigned fps = 24);
    void setPaused(bool paused) { isPaused_ = paused; }
    bool isPaused() const { return isPaused_; }
    unsigned fps() const { return fps_; }

    // A tick callback of `owner`'s own, taking the tick's `dt` (ms) and `factor`; it ends with the owner.
    Connection listen(DisplayObject& owner, std::function<void(double dt, double factor)> fn);

private:
    void tick();
    static std::uint64_t nowMs();

    std::uint64_t lastStamp_ = 0;
    unsigned fps_ = 24;
    bool isPaused_ = false;
    Connection frames_;
};

}  // namespace cz
