// Reading JSON that comes from files and downloads. The parser itself is
// iterative, but copying, comparing and printing a value recurse, so a deeply
// nested document would overflow the stack long after it parsed: reading
// bounds the nesting before any value is built. Every fault (syntax, a number
// beyond the double range, nesting, a repeated key) becomes a message; nothing
// throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cz {

struct JsonReadOptions {
    // Objects and arrays inside one another; the library's own files need under a dozen.
    int maxDepth = 64;
    bool comments = false;  // `//` and `/* */`
    // A key twice in one object is a fault rather than the last one winning.
    bool uniqueKeys = false;
};

// The document's value, or nothing with `error` saying why.
template <class Json>
std::optional<Json> readJson(std::string_view text, const JsonReadOptions& options, std::string& error);

extern template std::optional<nlohmann::json> readJson(std::string_view, const JsonReadOptions&, std::string&);
extern template std::optional<nlohmann::ordered_json> readJson(std::string_view, const JsonReadOptions&, std::string&);

// A whole number from `low` to `high`: an integer, or a number with no
// fraction. Checked before any conversion, so 1e300 is simply out of range.
std::optional<long long> wholeNumber(const nlohmann::json& value, long long low, long long high);
std::optional<long long> wholeNumber(const nlohmann::ordered_json& value, long long low, long long high);

}  // namespace cz
