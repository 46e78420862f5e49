#pragma once
#include <stdexcept>
#include <string>

namespace cupzoo::synth {

class RecipeError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every recipe problem reads "FILE: POINTER: PROBLEM", POINTER being the JSON
// pointer of the field at fault ("/" for the whole file).
[[noreturn]] inline void failAt(const std::string& file, const std::string& pointer, const std::string& problem) {
    throw RecipeError(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem);
}

}  // namespace cupzoo::synth
