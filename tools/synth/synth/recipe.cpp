/*
 * Loads a recipe file into a Recipe and turns a Recipe into finished samples. Parsing gathers the
 * definitions first, from the includes and then from the recipe itself, because the node parser
 * needs them all before it starts on "sound". Rendering works on the resulting tree, folds a loop
 * and scales the peak last.
 */
#include "synth/recipe.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "synth/fields.hpp"
#include "synth/node_parser.hpp"
#include "synth/render.hpp"

namespace cupzoo::synth {

namespace {

std::string readFile(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) failAt(name, "", "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json parseJson(std::string_view text, const std::string& name) {
    try {
        // The last two arguments turn on exceptions, which the handler below converts, and let
        // recipes contain comments.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& error) {
        failAt(name, "", std::string("not valid JSON: ") + error.what());
    }
}

void addDefinitions(Fields& fields, std::map<std::string, Json>& definitions) {
    const Json* define = fields.find("define");
    if (!define) return;
    if (!define->is_object()) fields.fail("define", "expected an object of named nodes");
    // Assignment makes a later definition of the same name replace the earlier one.
    for (const auto& [name, value] : define->items()) definitions[name] = value;
}

// Included files hold definitions only, shared by the recipes that include them.
void include(Fields& fields, const std::filesystem::path& folder, Recipe& recipe,
             std::map<std::string, Json>& definitions) {
    const Json* includes = fields.find("include");
    if (!includes) return;
    if (!includes->is_array()) fields.fail("include", "expected a list of file names");
    for (const Json& entry : *includes) {
        if (!entry.is_string()) fields.fail("include", "expected a list of file names");
        std::filesystem::path file = folder / entry.get<std::string>();
        std::string name = file.string();
        Json shared = parseJson(readFile(file, name), name);
        Fields sharedFields(shared, name, "");
        addDefinitions(sharedFields, definitions);
        // Nothing but "define" is read from an included file, so an "include" inside it is not
        // followed.
        sharedFields.finish();
        recipe.sources.push_back(file);
    }
}

}  // namespace

Recipe loadRecipe(const std::filesystem::path& file) { return parseRecipe(readFile(file, file.string()), file); }

Recipe parseRecipe(std::string_view text, const std::filesystem::path& file) {
    Recipe recipe;
    recipe.name = file.string();
    recipe.sources.push_back(file);
    Json json = parseJson(text, recipe.name);
    Fields fields(json, recipe.name, "");
    std::map<std::string, Json> definitions;
    // Includes come before the recipe's own definitions so that the recipe can redefine a shared
    // name. Among the includes, the later file wins.
    include(fields, file.parent_path(), recipe, definitions);
    addDefinitions(fields, definitions);
    recipe.level = fields.number("level", 0.01, 1, recipe.level);
    recipe.loop = fields.boolean("loop").value_or(false);
    const Json* sound = fields.find("sound");
    if (!sound) fields.fail("sound", "a recipe needs the node of its sound");
    // The definitions are moved into the parser, so they must be complete by now and are not used
    // afterwards.
    recipe.sound = NodeParser(recipe.name, std::move(definitions)).parse(*sound, "/sound", Scope{});
    fields.finish();
    return recipe;
}

Samples renderRecipe(const Recipe& recipe) {
    Rendered rendered = render(*recipe.sound);
    Samples samples = std::move(rendered.samples);
    if (recipe.loop) {
        // The loop is as long as the nominal length, not as the samples with their tails. With a
        // period of 1000 and 1300 samples, samples 1000 to 1299 are added onto 0 to 299. A sound
        // shorter than the period is followed by silence.
        std::size_t period = toSamples(rendered.length);
        // A zero period would make the modulo below divide by zero.
        if (period == 0) failAt(recipe.name, "/loop", "a looped sound needs a length");
        Samples looped(period, 0.0f);
        for (std::size_t i = 0; i < samples.size(); ++i) looped[i % period] += samples[i];
        samples = std::move(looped);
    }
    // Measured after folding, since the overlapping tail can raise the peak.
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // Also keeps the division below away from zero. With a peak of 0.4 and a level of 0.8, each
    // sample is doubled.
    if (peak < 1e-6f) failAt(recipe.name, "/sound", "the sound is silent");
    float scale = static_cast<float>(recipe.level) / peak;
    for (float& s : samples) s *= scale;
    return samples;
}

}  // namespace cupzoo::synth
