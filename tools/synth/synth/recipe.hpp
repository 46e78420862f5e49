#pragma once
// A recipe file describes one sound; docs/sounds.md is its reference. Loading
// checks the whole recipe up front, so every mistake is reported as a
// RecipeError naming the file and the field (as a JSON pointer) before any
// sample is made.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "synth/error.hpp"
#include "synth/node.hpp"
#include "synth/signal.hpp"

namespace cupzoo::synth {

struct Recipe {
    std::string name;  // the file, as given, for messages
    NodePtr sound;
    double level = 0.8;  // peak of the finished sound
    bool loop = false;
    std::vector<std::filesystem::path> sources;  // the recipe and every file it includes
};

Recipe loadRecipe(const std::filesystem::path& file);

// `file` names the recipe in messages; includes are found beside it.
Recipe parseRecipe(std::string_view text, const std::filesystem::path& file);

// The finished sound: looped recipes fold their tails back onto their start
// so that the file repeats without a seam; the peak is brought to `level`.
Samples renderRecipe(const Recipe& recipe);

}  // namespace cupzoo::synth
