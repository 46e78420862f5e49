#pragma once
// The parsed form of a recipe: a tree of nodes, each one kind of source plus
// the shaping that every node may carry. Recipe parsing guarantees the tree is
// complete (every tone has a pitch and a length from somewhere), so rendering
// never meets a missing value.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "synth/curve.hpp"
#include "synth/envelope.hpp"
#include "synth/oscillator.hpp"

namespace cupzoo::synth {

struct Node;
using NodePtr = std::shared_ptr<const Node>;

struct Tone {
    Wave wave = Wave::Sine;
    std::optional<Curve> freq;  // none: the pitch of the note being played
    double ratio = 1.0;         // multiplies the frequency (partials, detune)
    Curve pitch;                // semitones added over time (bends, sweeps)
    double duty = 0.5;
    double vibratoRate = 0.0;  // Hz
    Curve vibratoDepth;        // semitones, may fade in or out
    double fmRatio = 0.0;      // modulator frequency / tone frequency; 0 is off
    Curve fmIndex;
    std::optional<double> dur;  // none: as long as the note is held
};

struct Noise {
    std::optional<double> dur;
    std::uint64_t seed = 0;
};

struct Mix {
    std::vector<NodePtr> layers;
    std::optional<double> dur;  // the length of the layers that have none
};

struct SeqMember {
    std::optional<double> hz;  // a pitch played by the instrument
    NodePtr hit;               // or a kit hit
};

struct SeqStep {
    double beat = 0;
    double beats = 0;
    std::vector<SeqMember> members;
};

struct Seq {
    double secondsPerBeat = 0.5;
    std::vector<SeqStep> steps;
    double beats = 0;  // one pass, rests included
    int repeat = 1;
    double legato = 1.0;  // share of each step the note is held
    NodePtr instrument;
};

struct Scatter {
    NodePtr child;
    std::optional<double> dur;
    double rate = 1.0;  // events per second
    std::uint64_t seed = 0;
    std::pair<double, double> shifts{0.0, 0.0};  // semitones, drawn per event
    std::pair<double, double> gains{1.0, 1.0};   // drawn per event
};

struct Filter {
    Curve cutoff;
    int poles = 1;
};

struct Band {
    Curve centre;
    double q = 1.0;
    double gain = 1.0;
};

struct Echo {
    double time = 0.0;
    double feedback = 0.0;
    int repeats = 0;
};

struct Node {
    std::variant<Tone, Noise, Mix, Seq, Scatter> source;
    double at = 0.0;     // leading silence
    double shift = 0.0;  // semitones, for everything below
    Curve gain{1.0};
    // On a tone or noise, its own envelope (none: a click-free on and off). On
    // any other node it shapes the whole output, and the voices below it keep
    // sounding through its release.
    std::optional<Adsr> env;
    std::optional<Filter> highpass;
    std::optional<Filter> lowpass;
    std::vector<Band> bandpass;  // several bands run side by side and are summed (formants)
    double drive = 0.0;
    std::optional<Echo> echo;
};

}  // namespace cupzoo::synth
