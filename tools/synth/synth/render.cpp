/*
 * Renders one node: its source first, then filters, drive, envelope, gain, echo and the delay of
 * "at", in that order. The context is copied and adjusted on the way down, so a node's changes
 * reach its children but not its siblings. The nominal length comes back from the source and
 * serves as the envelope's gate.
 */
#include "synth/render.hpp"

#include <algorithm>
#include <cmath>

#include "synth/filters.hpp"
#include "synth/sources.hpp"

namespace cupzoo::synth {

namespace {

bool isVoice(const Node& node) {
    return std::holds_alternative<Tone>(node.source) || std::holds_alternative<Noise>(node.source);
}

// voiceEnv may be null for the other sources but not for a tone or noise; render() gives those a
// default envelope first.
Rendered renderAnySource(const Node& node, const Adsr* voiceEnv, const Context& context) {
    return std::visit(
        [&](const auto& source) {
            using Source = std::decay_t<decltype(source)>;
            if constexpr (std::is_same_v<Source, Tone> || std::is_same_v<Source, Noise>) {
                return renderSource(source, *voiceEnv, context);
            } else {
                return renderSource(source, context);
            }
        },
        node.source);
}

void applyEnvelope(Samples& samples, const Adsr& env, double gate) {
    // Cuts the sound where the release ends; the minimum keeps a shorter sound from being padded.
    samples.resize(std::min(samples.size(), toSamples(gate + env.release)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= static_cast<float>(env.level(toSeconds(i), gate));
    }
}

void applyBands(Samples& samples, const std::vector<Band>& bands) {
    Samples dry = std::move(samples);
    samples.assign(dry.size(), 0.0f);
    for (const Band& band : bands) {
        // Each band filters its own copy of the input and the results are added, so the bands work
        // side by side, not in a chain.
        Samples part = dry;
        bandpass(part, band.centre, band.q);
        mixInto(samples, part, 0, static_cast<float>(band.gain));
    }
}

void applyDrive(Samples& samples, double drive) {
    // Dividing by tanh(drive) keeps a full-scale sample at full scale. The drive must be above
    // zero, or this is 0 / 0; render() checks that.
    double norm = std::tanh(drive);
    for (float& s : samples) s = static_cast<float>(std::tanh(drive * s) / norm);
}

void applyGain(Samples& samples, const Curve& gain) {
    float constant = static_cast<float>(gain.at(0));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= gain.isConstant() ? constant : static_cast<float>(gain.at(toSeconds(i)));
    }
}

void applyEcho(Samples& samples, const Echo& echo) {
    // Repeats are taken from the untouched copy, so they do not echo each other. A feedback of 0.5
    // with 3 repeats gives levels 0.5, 0.25 and 0.125.
    Samples dry = samples;
    double level = 1.0;
    for (int k = 1; k <= echo.repeats; ++k) {
        level *= echo.feedback;
        mixInto(samples, dry, toSamples(k * echo.time), static_cast<float>(level));
    }
}

}  // namespace

Rendered render(const Node& node, const Context& outer) {
    Context context = outer;
    context.shift += node.shift;
    std::optional<Adsr> env = node.env;
    if (isVoice(node) && !env) {
        env = Adsr{};
        // A voice without an envelope lasts at least as long as the release of the nearest
        // envelope above it; otherwise it would end before that envelope has faded.
        env->release = std::max(env->release, context.tail);
    } else if (env) {
        context.tail = env->release;
    }
    Rendered out = renderAnySource(node, env ? &*env : nullptr, context);
    Samples& s = out.samples;
    if (node.highpass) highpass(s, node.highpass->cutoff, node.highpass->poles);
    if (node.lowpass) lowpass(s, node.lowpass->cutoff, node.lowpass->poles);
    if (!node.bandpass.empty()) applyBands(s, node.bandpass);
    if (node.drive > 0) applyDrive(s, node.drive);
    // Comes before the echo, so the cut at the end of the release does not remove the repeats.
    if (env) applyEnvelope(s, *env, out.length);
    applyGain(s, node.gain);
    if (node.echo) applyEcho(s, *node.echo);
    // Inserted last, so envelope and gain curves count time from the node's own start. The delay
    // also becomes part of the length the parent sees.
    if (node.at > 0) {
        s.insert(s.begin(), toSamples(node.at), 0.0f);
        out.length += node.at;
    }
    return out;
}

}  // namespace cupzoo::synth
