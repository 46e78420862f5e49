// Milliseconds since start. The frame loop reads it once a frame; tests and the
// headless runner use the virtual clock, which moves only when told.
#pragma once

#include <chrono>

namespace cz {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    // Called once per frame by the loop with the frame's nominal length.
    virtual void frameTick(double frameMs) {}
};

class VirtualClock : public Clock {
public:
    double now() const override { return now_; }
    void frameTick(double frameMs) override { now_ += frameMs; }
    void advance(double ms) { now_ += ms; }

private:
    double now_ = 0;
};

class RealClock : public Clock {
public:
    double now() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace cz
