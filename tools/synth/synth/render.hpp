#pragma once
// Rendering walks the node tree depth first. A parent hands its children a
// context: the note they play (inside a sequence), how long it is held, the
// transposition gathered on the way down and a salt that makes every note's
// noise and random choices its own while staying the same from run to run.
#include <cstdint>
#include <optional>

#include "synth/node.hpp"
#include "synth/signal.hpp"

namespace cupzoo::synth {

struct Context {
    std::optional<double> hz;
    std::optional<double> gate;
    double shift = 0.0;
    double tail = 0.0;  // how long past its gate a voice without an envelope sounds
    std::uint64_t salt = 0;
};

struct Rendered {
    Samples samples;      // the whole sound, tails included
    double length = 0.0;  // the nominal length in seconds: what a parent lines up
};

Rendered render(const Node& node, const Context& context = {});

}  // namespace cupzoo::synth
