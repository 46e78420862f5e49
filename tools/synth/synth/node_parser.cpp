/*
 * Turns the JSON of one node into a Node, recursing through parse() for the children of mixes,
 * scatters and sequences. The kind field chooses the source parser, then the shaping fields shared
 * by the kinds are read, and finish() comes last, after the known fields have been asked for. A
 * "use" node takes another path: it is merged with its definition and the result goes through
 * parse() again. Scope travels down by value, so what a node grants its children never reaches its
 * siblings. The code after a fail() call relies on that call not returning.
 */
#include "synth/node_parser.hpp"

#include <algorithm>
#include <climits>

#include "synth/error.hpp"
#include "synth/random.hpp"

namespace cupzoo::synth {

namespace {

const char* const kKinds[] = {"tone", "noise", "mix", "seq", "scatter", "use"};

// Looks for the kinds in turn and keeps going after the first match, so that a node with both
// "tone" and "mix" is refused rather than read as whichever comes first. The source parsers depend
// on this check: they dereference their kind field without testing that it is there.
std::string kindOf(Fields& fields) {
    std::string found;
    for (const char* kind : kKinds) {
        if (!fields.has(kind)) continue;
        if (!found.empty())
            fields.fail("", "a node has one kind, but this one has both \"" + found + "\" and \"" + kind + "\"");
        found = kind;
    }
    if (found.empty())
        fields.fail("", "a node needs one of \"tone\", \"noise\", \"mix\", \"seq\", \"scatter\" or \"use\"");
    return found;
}

// Without a "seed", the node's JSON pointer is hashed, so two noises at "/sound/mix/0" and
// "/sound/mix/1" differ from each other yet repeat from run to run. Moving a node within the
// recipe therefore changes its random choices.
std::uint64_t seedOf(Fields& fields) {
    if (auto seed = fields.integer("seed", 0, INT_MAX)) return static_cast<std::uint64_t>(*seed);
    return hashText(fields.pointer());
}

// Short form: a number or curve; long form: an object with the curve under
// "freq" and the filter's other settings beside it.
template <typename ReadSettings>
Curve parseCutoff(Fields& fields, const std::string& key, ReadSettings readSettings) {
    // The key must be present, because find() gives null for an absent field; the callers test for
    // it first. In the short form readSettings is not called, so the caller's variables keep the
    // values they had.
    if (!fields.find(key)->is_object()) return *fields.curve(key, true);
    Fields settings = fields.object(key);
    auto freq = settings.curve("freq", true);
    if (!freq) settings.fail("freq", "the filter needs its frequency");
    // The settings must be read before finish() closes the object.
    readSettings(settings);
    settings.finish();
    return *freq;
}

// The members of a fresh Adsr serve as the fallbacks, so the default envelope is defined in one
// place and a recipe may give just the parts it changes.
Adsr parseEnvelope(Fields env) {
    Adsr adsr;
    adsr.attack = env.number("a", 0, 60, adsr.attack);
    adsr.decay = env.number("d", 0, 60, adsr.decay);
    adsr.sustain = env.number("s", 0, 1, adsr.sustain);
    adsr.release = env.number("r", 0, 60, adsr.release);
    adsr.curve = env.number("curve", 0.1, 10, adsr.curve);
    env.finish();
    return adsr;
}

}  // namespace

NodeParser::NodeParser(std::string file, std::map<std::string, Json> definitions)
    : file_(std::move(file)), definitions_(std::move(definitions)) {}

NodePtr NodeParser::parse(const Json& json, const std::string& pointer, Scope scope) {
    Fields fields(json, file_, pointer);
    std::string kind = kindOf(fields);
    // No finish() on this path: the node's own fields are copied into the merged object, and the
    // nested parse() checks them there.
    if (kind == "use") return parseUse(fields, json, scope);
    auto node = std::make_shared<Node>();
    if (kind == "tone") node->source = parseTone(fields, scope);
    if (kind == "noise") node->source = parseNoise(fields, scope);
    if (kind == "mix") node->source = parseMix(fields, scope);
    if (kind == "seq") node->source = parseSeq(fields);
    if (kind == "scatter") node->source = parseScatter(fields, scope);
    parseShaping(fields, *node);
    fields.finish();
    return node;
}

// Builds a new object from the definition and the node's fields, then parses it as if it had been
// written in place. With the definition {"tone": "sine", "gain": 1}, the node {"use": NAME,
// "gain": 0.5} becomes {"tone": "sine", "gain": 0.5}.
NodePtr NodeParser::parseUse(Fields& fields, const Json& json, Scope scope) {
    std::string name = *fields.text("use");
    auto definition = definitions_.find(name);
    if (definition == definitions_.end()) fields.fail("use", "no definition named \"" + name + "\"");
    // Covers indirect cycles too, since expanding_ holds the names of all definitions open around
    // this one. Without it, a definition that reaches itself would recurse until the stack runs
    // out.
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
        fields.fail("use", "the definition \"" + name + "\" uses itself");
    }
    if (!definition->second.is_object()) fields.fail("use", "the definition \"" + name + "\" is not an object");
    Json merged = definition->second;
    for (const auto& [key, value] : json.items()) {
        // Skipping "use" leaves the definition's own "use" in place, if it has one, so definitions
        // can build on each other. Copying it would make the merged node ask for the same
        // definition again.
        if (key == "use") continue;
        if (value.is_null()) {
            merged.erase(key);  // null takes a field of the definition away
        } else {
            // Replaces the whole value: an "env" given here does not inherit single settings from
            // the definition's "env".
            merged[key] = value;
        }
    }
    expanding_.push_back(name);
    // The pointer gains the definition's name for messages, and with it the default seeds below
    // depend on both the place of use and the name.
    NodePtr node = parse(merged, fields.pointer() + " (use " + name + ")", scope);
    expanding_.pop_back();
    return node;
}

void NodeParser::parseShaping(Fields& fields, Node& node) {
    node.at = fields.number("at", 0, 600, 0);
    node.shift = fields.number("shift", -96, 96, 0);
    node.gain = fields.curve("gain", false).value_or(Curve(1.0));
    if (fields.has("env")) node.env = parseEnvelope(fields.object("env"));
    // Both filters share one reading; the pointer in each pair says which member of the node
    // receives the result. One pole applies to the short form and to a long form without "poles".
    for (auto [key, filter] : {std::pair{"highpass", &node.highpass}, std::pair{"lowpass", &node.lowpass}}) {
        if (!fields.has(key)) continue;
        int poles = 1;
        Curve cutoff =
            parseCutoff(fields, key, [&](Fields& settings) { poles = settings.integer("poles", 1, 8).value_or(1); });
        *filter = Filter{cutoff, poles};
    }
    // "bandpass" has three shapes. A list whose first element is an object is a bank of bands; a
    // single object is one band with settings; anything else, including an empty list, is read as
    // a curve for the centre frequency.
    if (const Json* bands = fields.find("bandpass");
        bands && bands->is_array() && !bands->empty() && bands->front().is_object()) {
        for (std::size_t i = 0; i < bands->size(); ++i) {
            Fields band((*bands)[i], file_, fields.pointerTo("bandpass") + "/" + std::to_string(i));
            auto centre = band.curve("freq", true);
            if (!centre) band.fail("freq", "the band needs its frequency");
            node.bandpass.push_back(Band{*centre, band.number("q", 0.1, 100, 1), band.number("gain", 0, 100, 1)});
            band.finish();
        }
    } else if (bands) {
        Band band;
        band.centre = parseCutoff(fields, "bandpass", [&](Fields& settings) {
            band.q = settings.number("q", 0.1, 100, band.q);
            band.gain = settings.number("gain", 0, 100, band.gain);
        });
        node.bandpass.push_back(band);
    }
    node.drive = fields.number("drive", 0, 50, 0);
    if (fields.has("echo")) {
        Fields echo = fields.object("echo");
        // Has no fallback, so a missing time shows up as an empty optional and can be reported.
        auto time = echo.number("time", 0.001, 10);
        if (!time) echo.fail("time", "an echo needs its delay in seconds");
        node.echo = Echo{*time, echo.number("feedback", 0, 1, 0.5), echo.integer("repeats", 1, 100).value_or(3)};
        echo.finish();
    }
}

// An empty result is valid and means that the length comes from the surroundings. It is returned
// just when the scope has a gate; otherwise the missing "dur" is an error here, before rendering.
std::optional<double> NodeParser::duration(Fields& fields, Scope scope, const std::string& what) {
    auto dur = fields.number("dur", 0.001, 600);
    if (!dur && !scope.hasGate) {
        fields.fail("", what + " needs \"dur\": no note of a sequence and no mix with \"dur\" gives it a length");
    }
    return dur;
}

Tone NodeParser::parseTone(Fields& fields, Scope scope) {
    Tone tone;
    auto wave = waveFromName(*fields.text("tone"));
    if (!wave) fields.fail("tone", "the wave is one of \"sine\", \"square\", \"triangle\", \"saw\"");
    tone.wave = *wave;
    tone.freq = fields.curve("freq", true);
    // The frequency stays empty when a note is to supply the pitch. A kit hit has a gate but no
    // pitch, so its tones still need "freq".
    if (!tone.freq && !scope.hasPitch) {
        fields.fail("", "a tone needs \"freq\": only in a sequence's instrument does the note give the pitch");
    }
    tone.ratio = fields.number("ratio", 0.01, 64, 1);
    tone.pitch = fields.curve("pitch", false).value_or(Curve(0.0));
    tone.duty = fields.number("duty", 0.01, 0.99, 0.5);
    // An empty object is enough to switch vibrato on, with rate 5 and depth 0.3; without the field
    // the Tone keeps its own defaults.
    if (fields.has("vibrato")) {
        Fields vibrato = fields.object("vibrato");
        tone.vibratoRate = vibrato.number("rate", 0, 100, 5);
        tone.vibratoDepth = vibrato.curve("depth", false).value_or(Curve(0.3));
        vibrato.finish();
    }
    if (fields.has("fm")) {
        Fields fm = fields.object("fm");
        tone.fmRatio = fm.number("ratio", 0.01, 64, 1);
        tone.fmIndex = fm.curve("index", false).value_or(Curve(1.0));
        fm.finish();
    }
    tone.dur = duration(fields, scope, "a tone");
    return tone;
}

Noise NodeParser::parseNoise(Fields& fields, Scope scope) {
    if (*fields.text("noise") != "white") fields.fail("noise", "the only noise is \"white\"; filters colour it");
    return Noise{duration(fields, scope, "noise"), seedOf(fields)};
}

Mix NodeParser::parseMix(Fields& fields, Scope scope) {
    const Json& layers = *fields.find("mix");
    if (!layers.is_array() || layers.empty()) fields.fail("mix", "expected a list of nodes");
    Mix mix;
    mix.dur = fields.number("dur", 0.001, 600);
    // A mix with "dur" gives its layers a length, so {"mix": [{"noise": "white"}], "dur": 2} is
    // accepted where the same mix without "dur" would be refused at the top level. The scope is a
    // copy, so this ends with the mix.
    if (mix.dur) scope.hasGate = true;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        mix.layers.push_back(parse(layers[i], fields.pointerTo("mix") + "/" + std::to_string(i), scope));
    }
    return mix;
}

Scatter NodeParser::parseScatter(Fields& fields, Scope scope) {
    Scatter scatter;
    // The child gets the outer scope unchanged: the scatter's own "dur" says how long events go
    // on, not how long one lasts, so outside a gate the child needs a length itself.
    scatter.child = parse(*fields.find("scatter"), fields.pointerTo("scatter"), scope);
    scatter.dur = duration(fields, scope, "a scatter");
    auto rate = fields.number("rate", 0.01, 1000);
    if (!rate) fields.fail("rate", "a scatter needs its rate: events per second");
    scatter.rate = *rate;
    scatter.seed = seedOf(fields);
    scatter.shifts = fields.range("shifts").value_or(scatter.shifts);
    scatter.gains = fields.range("gains").value_or(scatter.gains);
    return scatter;
}

}  // namespace cupzoo::synth
