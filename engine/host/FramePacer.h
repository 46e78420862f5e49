// Paces a host's frames (the window's, the browser page's) to the game's frame rate on the steady clock. Frames
// are due at fixed steps from the start, so short frames do not drift; after a
// stall of more than a few frames the schedule restarts from now instead of
// running a burst of frames to catch up.
#pragma once

#include <chrono>

namespace cz {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kMaxBehind = 4;  // frames

    FramePacer(double frameMs, Clock::time_point start)
        : frame_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(frameMs))),
          due_(start) {}

    // When the next frame starts, the current one having ended at `now`.
    Clock::time_point next(Clock::time_point now) {
        due_ += frame_;
        if (now - due_ > kMaxBehind * frame_) due_ = now;
        return due_;
    }

private:
    Clock::duration frame_;
    Clock::time_point due_;
};

}  // namespace cz
