// cupzoo-synth RECIPE.json OUT.wav [--depfile OUT.d]
// Renders one sound recipe to a WAV file. The depfile lists the recipe and the
// files it includes, so the build reruns the synthesis when any of them change.
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "synth/recipe.hpp"
#include "synth/wav.hpp"

namespace {

namespace fs = std::filesystem;

// Spaces are the only character of our paths that make depends on escaping.
std::string escaped(const fs::path& path) {
    std::string out;
    for (char c : fs::absolute(path).string()) {
        if (c == ' ') out += '\\';
        out += c;
    }
    return out;
}

void writeDepfile(const fs::path& depfile, const fs::path& output, const cupzoo::synth::Recipe& recipe) {
    std::ofstream out(depfile);
    out << escaped(output) << ":";
    for (const fs::path& source : recipe.sources) out << " " << escaped(source);
    out << "\n";
    if (!out) throw std::runtime_error("cannot write " + depfile.string());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path depfile;
    if (args.size() == 4 && args[2] == "--depfile") {
        depfile = args[3];
        args.resize(2);
    }
    if (args.size() != 2) {
        std::cerr << "usage: cupzoo-synth RECIPE.json OUT.wav [--depfile OUT.d]\n";
        return 2;
    }
    try {
        fs::path output = args[1];
        cupzoo::synth::Recipe recipe = cupzoo::synth::loadRecipe(args[0]);
        cupzoo::synth::Samples samples = cupzoo::synth::renderRecipe(recipe);
        if (output.has_parent_path()) fs::create_directories(output.parent_path());
        cupzoo::synth::writeWav(output, samples);
        if (!depfile.empty()) writeDepfile(depfile, output, recipe);
    } catch (const std::exception& error) {
        std::cerr << "cupzoo-synth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
