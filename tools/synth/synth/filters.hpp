#pragma once
// Filters run in place over a whole buffer; their cutoff may follow a curve
// (time measured from the buffer's start), which is how sweeps and whooshes
// are made.
#include "synth/curve.hpp"
#include "synth/signal.hpp"

namespace cupzoo::synth {

// One-pole low pass (6 dB per octave per pole), repeated `poles` times.
void lowpass(Samples& samples, const Curve& cutoff, int poles);

// The complement of the one-pole low pass, repeated `poles` times.
void highpass(Samples& samples, const Curve& cutoff, int poles);

// Resonant band pass (state-variable) with unit gain at its centre; a higher
// `q` makes the band narrower and the sound more vowel-like.
void bandpass(Samples& samples, const Curve& centre, double q);

}  // namespace cupzoo::synth
