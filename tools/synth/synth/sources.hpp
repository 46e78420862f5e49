#pragma once
// The raw output of each kind of node, before the shaping common to all nodes.
#include "synth/render.hpp"

namespace cupzoo::synth {

Rendered renderSource(const Tone& tone, const Adsr& env, const Context& context);
Rendered renderSource(const Noise& noise, const Adsr& env, const Context& context);
Rendered renderSource(const Mix& mix, const Context& context);
Rendered renderSource(const Seq& seq, const Context& context);
Rendered renderSource(const Scatter& scatter, const Context& context);

}  // namespace cupzoo::synth
