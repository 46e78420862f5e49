// The whole game under a stream of seeded random input, as a host would
// deliver it: presses, moves and releases anywhere on the stage, drags, frames
// in between, deactivate and activate, stage resizes, and now and then a jump
// to another screen (every frame label of the game clip) or an entry into the
// parent area, which the scripted content service has made ready. Nothing is
// checked but that the game lives through it: the sanitizers do the checking.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/display/MovieClip.h"
#include "engine/host/Runtime.h"
#include "engine/net/FakeHttpClient.h"

namespace cz::soak {

struct SoakOptions {
    long long events = 3000;
    std::uint64_t seed = 1;
    std::string library;  // the game's asset library
    std::string content;  // the built content: config.json and bundle.zip
};

class RandomSoak {
public:
    explicit RandomSoak(const SoakOptions& options);
    ~RandomSoak();

    // False with `error` when the game cannot start.
    bool start(std::string& error);
    void run();

    long long events() const { return events_; }
    long long frames() const { return rt_->frameCount(); }
    bool online() const;  // the bundle came in: the parent area could be entered
    const std::map<std::string, long long>& screens() const { return screens_; }

private:
    void step();
    void pointer(const char* type);
    void jump();
    void frames(int n);
    double random(double from, double to) { return std::uniform_real_distribution<double>(from, to)(random_); }
    bool chance(double p) { return random(0, 1) < p; }

    SoakOptions options_;
    std::mt19937_64 random_;
    FakeHttpClient http_;  // before the runtime, which its downloads outlive
    std::unique_ptr<Runtime> rt_;
    MovieClipPtr root_;
    bool pressed_ = false;
    double x_ = 0, y_ = 0;
    long long events_ = 0;
    std::map<std::string, long long> screens_;  // events given on each screen
};

}  // namespace cz::soak
