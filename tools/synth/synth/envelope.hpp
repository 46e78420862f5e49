#pragma once
// The ADSR amplitude envelope. `gate` is how long the sound is held (a note's
// length, or a node's "dur"); the release starts at the gate from whatever
// level the envelope has reached, so a gate shorter than attack + decay
// releases early without a jump.
namespace cupzoo::synth {

struct Adsr {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.005;
    // 1 is linear; larger values make decay and release drop quickly at first
    // and tail off slowly, close to the exponential fade of a struck object.
    double curve = 1.0;

    double level(double seconds, double gate) const;

private:
    double held(double seconds) const;
};

}  // namespace cupzoo::synth
