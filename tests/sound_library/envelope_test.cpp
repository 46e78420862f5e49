/*
 * Checks an envelope's level as a function of time and gate length, first at hand-computed points
 * and then in fine steps around the moment the gate ends. Both tests call the same level function,
 * which takes the time before the gate.
 */
#include <gtest/gtest.h>

#include "synth/envelope.hpp"

namespace cupzoo::synth {
namespace {

struct EnvelopePoint {
    const char* what;
    Adsr env;
    double gate;
    double seconds;
    double level;
};

constexpr Adsr kLinear{0.1, 0.2, 0.5, 0.4, 1.0};
// The exponent 2 squares what remains: half way down the decay, 0.5 * 0.5 = 0.25.
constexpr Adsr kCurved{0.0, 0.2, 0.0, 0.4, 2.0};

const EnvelopePoint kPoints[] = {
    {"before the start", kLinear, 1.0, -0.01, 0.0},
    {"start", kLinear, 1.0, 0.0, 0.0},
    {"half way up the attack", kLinear, 1.0, 0.05, 0.5},
    {"top of the attack", kLinear, 1.0, 0.1, 1.0},
    {"half way down the decay", kLinear, 1.0, 0.2, 0.75},
    {"end of the decay", kLinear, 1.0, 0.3, 0.5},
    {"held", kLinear, 1.0, 0.9, 0.5},
    {"gate", kLinear, 1.0, 1.0, 0.5},
    {"half way through the release", kLinear, 1.0, 1.2, 0.25},
    {"end of the release", kLinear, 1.0, 1.4, 0.0},
    {"long after", kLinear, 1.0, 3.0, 0.0},
    {"gate inside the attack releases from there", kLinear, 0.05, 0.25, 0.25},
    {"gate inside the decay releases from there", kLinear, 0.2, 0.4, 0.375},
    {"no attack starts at full level", kCurved, 1.0, 0.0, 1.0},
    {"curved decay drops fast first", kCurved, 1.0, 0.1, 0.25},
    {"curved release drops fast first", kCurved, 0.1, 0.3, 0.25 * 0.25},
};

TEST(SynthEnvelope, LevelsAtKnownPoints) {
    for (const auto& p : kPoints) {
        EXPECT_NEAR(p.env.level(p.seconds, p.gate), p.level, 1e-9) << p.what;
    }
}

TEST(SynthEnvelope, NeverJumpsWhenTheGateCutsItShort) {
    for (double gate : {0.02, 0.1, 0.15, 0.3, 0.8}) {
        double previous = 0.0;
        for (double t = 0.0; t < gate + 0.5; t += 1e-4) {
            double level = kLinear.level(t, gate);
            // The steepest slope, the attack, moves 0.001 per step, so 0.01 leaves room for it but
            // catches a jump to the held level at the gate.
            EXPECT_LE(std::abs(level - previous), 0.01) << "gate " << gate << " at " << t;
            previous = level;
        }
    }
}

}  // namespace
}  // namespace cupzoo::synth
