/*
 * Reads JSON in two passes over the same text. Checker goes first as a SAX handler, counting depth
 * and, if asked, collecting the keys of each open object; any handler that returns false ends the
 * parse with its message in `error`. Only text that passes is parsed again into a value. The
 * whole-number helpers work on values already read and share one template for both JSON types.
 */
#include "JsonReader.h"

#include <cmath>
#include <set>
#include <vector>

namespace cz {

namespace {

using nlohmann::json;

// A first pass over the text that builds nothing: it stops at the first fault,
// so a million nested brackets cost a counter, not a tree.
class Checker : public nlohmann::json_sax<json> {
public:
    explicit Checker(const JsonReadOptions& options) : options_(options) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        // keys_ is not empty here: a key comes only inside an object, for which open has pushed a
        // set.
        if (!options_.uniqueKeys || keys_.back().insert(name).second) return true;
        error = "key '" + name + "' appears twice in one object";
        return false;
    }
    // Called for the parser's own faults only. When key or open returns false the parser just
    // stops, so their message is not overwritten.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }

    std::string error;

private:
    bool open() {
        // With a maxDepth of 64, the 65th bracket open at once is the one refused.
        if (++depth_ > options_.maxDepth) {
            error = "nested deeper than " + std::to_string(options_.maxDepth) + " levels";
            return false;
        }
        if (options_.uniqueKeys) keys_.emplace_back();  // an array's stays empty
        return true;
    }
    bool close() {
        --depth_;
        if (options_.uniqueKeys) keys_.pop_back();
        return true;
    }

    // Held by reference, so the options must outlive the checker.
    const JsonReadOptions& options_;
    int depth_ = 0;
    std::vector<std::set<std::string>> keys_;  // seen in each open object or array
};

template <class Json>
std::optional<long long> whole(const Json& value, long long low, long long high) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto v = value.template get<std::uint64_t>();
            // Compared as unsigned, since the value may not fit a long long: 18446744073709551615
            // is refused here instead of turning into -1. A negative `high` is ruled out first
            // because its cast would be huge.
            if (high < 0 || v > std::uint64_t(high)) return std::nullopt;
            auto n = static_cast<long long>(v);
            return n >= low ? std::optional<long long>(n) : std::nullopt;
        }
        auto n = value.template get<long long>();
        return n >= low && n <= high ? std::optional<long long>(n) : std::nullopt;
    }
    if (!value.is_number_float()) return std::nullopt;
    // 3.0 passes as 3 and 3.5 fails the floor test; a NaN fails the negated range test.
    // double(LLONG_MAX) rounds up to 2^63, so the range test alone would let that value through to
    // an undefined cast.
    double d = value.template get<double>();
    // The last test keeps the conversion defined whatever the bounds.
    if (!(d >= double(low) && d <= double(high)) || d != std::floor(d) || std::abs(d) >= 0x1p63) return std::nullopt;
    return static_cast<long long>(d);
}

}  // namespace

template <class Json>
std::optional<Json> readJson(std::string_view text, const JsonReadOptions& options, std::string& error) {
    Checker checker(options);
    // The `true` asks for strict parsing: anything left after the value is a fault.
    if (!json::sax_parse(text.begin(), text.end(), &checker, json::input_format_t::json, true, options.comments)) {
        error = checker.error.empty() ? "not valid JSON" : checker.error;
        return std::nullopt;
    }
    // Exceptions are off, so a failure shows as a discarded value. The comments option must match
    // the first pass, or text accepted there would fail here.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false, options.comments);
    if (value.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

// The template's body is visible only in this file, so a further JSON type needs its own
// instantiation here.
template std::optional<json> readJson(std::string_view, const JsonReadOptions&, std::string&);
template std::optional<nlohmann::ordered_json> readJson(std::string_view, const JsonReadOptions&, std::string&);

std::optional<long long> wholeNumber(const json& value, long long low, long long high) {
    return whole(value, low, high);
}

std::optional<long long> wholeNumber(const nlohmann::ordered_json& value, long long low, long long high) {
    return whole(value, low, high);
}

}  // namespace cz
