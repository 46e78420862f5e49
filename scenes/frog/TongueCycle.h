// The tongue's round trip: in, shooting out (busy), out and catching for
// READY_FRAMES frames, going back, in again. A tap is answered only while the
// tongue is in, and a tongue catches at most once a trip.
#pragma once

namespace cz {

class TongueCycle {
public:
    static constexpr int READY_FRAMES = 3;

    // A tap: true when the tongue may shoot (it is in), and then it is busy.
    bool shoot() {
        if (busy_) return false;
        busy_ = true;
        return true;
    }
    // Fully out: it catches from the next frame on.
    void out() {
        ready_ = true;
        count_ = 0;
    }
    // One frame while out; true on the frame it must start back.
    bool tick() { return ready_ && ++count_ > READY_FRAMES; }
    // Starting back, after a catch or when its frames are up: it catches no more.
    void back() { ready_ = false; }
    // Back in: the next tap is answered.
    void in() { busy_ = false; }

    bool busy() const { return busy_; }
    bool catches() const { return ready_; }

private:
    bool busy_ = false, ready_ = false;
    int count_ = 0;
};

}  // namespace cz
