/*
 * Turns the node kinds of a recipe into sample buffers with a length in seconds. Tones and noise
 * fill their own buffer, while mixes, sequences and scatters hand their children to render() and
 * add the results together with mixInto(). Gate, frequency, pitch shift and salt travel down in a
 * Context, which is copied before it is altered, so one child's settings do not leak into the
 * next.
 */
#include "synth/sources.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/random.hpp"

namespace cupzoo::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Tones and noise sound through their release, past the gate.
std::size_t voicedSamples(double gate, const Adsr& env) { return toSamples(gate + env.release); }

}  // namespace

Rendered renderSource(const Tone& tone, const Adsr& env, const Context& context) {
    // The tone's own duration wins over the gate handed down; without one, the context must hold a
    // gate.
    double gate = tone.dur ? *tone.dur : *context.gate;
    Samples out(voicedSamples(gate, env));
    auto stepAt = [&](double t) {
        double semitones = tone.pitch.at(t) + context.shift;
        if (tone.vibratoRate > 0) semitones += tone.vibratoDepth.at(t) * std::sin(kTwoPi * tone.vibratoRate * t);
        double base = tone.freq ? tone.freq->at(t) : *context.hz;
        // The step is in cycles per sample: 440 Hz at ratio 1 gives about 0.01995, and a shift of
        // 12 semitones doubles it.
        return base * tone.ratio * std::exp2(semitones / 12.0) / kSampleRate;
    };
    // With nothing varying over time, the step from t = 0 serves the whole tone and saves an exp2
    // per sample.
    const bool steady = (!tone.freq || tone.freq->isConstant()) && tone.pitch.isConstant() && tone.vibratoRate == 0;
    const double steadyStep = stepAt(0.0);
    double phase = 0.0, modPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = toSeconds(i);
        double step = steady ? steadyStep : stepAt(t);
        double offset = 0.0;
        if (tone.fmRatio > 0) {
            // The index counts radians and the phase counts cycles, hence the division.
            offset = tone.fmIndex.at(t) * std::sin(kTwoPi * modPhase) / kTwoPi;
            modPhase += step * tone.fmRatio;
            modPhase -= std::floor(modPhase);
        }
        // The offset goes into a copy, so modulation does not build up in the carrier's phase;
        // floor also wraps negatives, taking -0.25 to 0.75.
        double p = phase + offset;
        out[i] = static_cast<float>(oscillate(tone.wave, p - std::floor(p), step, tone.duty));
        phase += step;
        phase -= std::floor(phase);
    }
    return {std::move(out), gate};
}

Rendered renderSource(const Noise& noise, const Adsr& env, const Context& context) {
    double gate = noise.dur ? *noise.dur : *context.gate;
    Samples out(voicedSamples(gate, env));
    Random random(mixSeed(noise.seed, context.salt));
    for (float& sample : out) sample = static_cast<float>(random.between(-1.0, 1.0));
    return {std::move(out), gate};
}

Rendered renderSource(const Mix& mix, const Context& context) {
    Rendered result;
    Context inner = context;
    if (mix.dur) inner.gate = mix.dur;
    for (const NodePtr& layer : mix.layers) {
        Rendered part = render(*layer, inner);
        mixInto(result.samples, part.samples, 0);
        result.length = std::max(result.length, part.length);
    }
    return result;
}

Rendered renderSource(const Seq& seq, const Context& context) {
    Rendered result;
    // Two passes of 4 beats at 0.5 s last 4 s, even if the last notes ring on beyond that.
    result.length = seq.repeat * seq.beats * seq.secondsPerBeat;
    std::uint64_t count = 0;
    for (int pass = 0; pass < seq.repeat; ++pass) {
        for (const SeqStep& step : seq.steps) {
            double start = (pass * seq.beats + step.beat) * seq.secondsPerBeat;
            for (const SeqMember& member : step.members) {
                Context note = context;
                note.tail = 0.0;  // each note is shaped by its instrument alone
                note.gate = step.beats * seq.secondsPerBeat * seq.legato;
                note.hz = member.hz;
                // The count runs on across passes, so a repeated note is salted differently from
                // its first playing.
                note.salt = mixSeed(context.salt, ++count);
                // A member without a frequency must carry a hit, which is rendered in place of the
                // instrument.
                Rendered sound = render(member.hz ? *seq.instrument : *member.hit, note);
                mixInto(result.samples, sound.samples, toSamples(start));
            }
        }
    }
    return result;
}

Rendered renderSource(const Scatter& scatter, const Context& context) {
    Rendered result;
    result.length = scatter.dur ? *scatter.dur : *context.gate;
    Random random(mixSeed(scatter.seed, context.salt));
    // Halves round up: 10 events a second over 0.25 s make 3 events.
    auto events = static_cast<long>(std::lround(scatter.rate * result.length));
    for (long i = 0; i < events; ++i) {
        // Start, shift, gain and salt are drawn from one generator, so changing their order
        // changes the events.
        double start = random.unit() * result.length;
        Context event = context;
        event.tail = 0.0;
        event.shift += random.between(scatter.shifts.first, scatter.shifts.second);
        double gain = random.between(scatter.gains.first, scatter.gains.second);
        event.salt = random.next();
        Rendered sound = render(*scatter.child, event);
        mixInto(result.samples, sound.samples, toSamples(start), static_cast<float>(gain));
    }
    return result;
}

}  // namespace cupzoo::synth
