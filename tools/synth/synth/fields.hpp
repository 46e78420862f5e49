#pragma once
// Reading one JSON object of a recipe: every value is taken through here, so
// that a wrong type names its field, and fields nobody asked for (typos) are
// reported instead of silently ignored.
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "synth/curve.hpp"

namespace cupzoo::synth {

using Json = nlohmann::json;

class Fields {
public:
    Fields(const Json& object, std::string file, std::string pointer);

    const std::string& pointer() const { return pointer_; }
    std::string pointerTo(const std::string& key) const { return pointer_ + "/" + key; }
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;

    bool has(const std::string& key) const { return object_.contains(key); }
    const Json* find(const std::string& key);

    std::optional<double> number(const std::string& key, double min, double max);
    double number(const std::string& key, double min, double max, double fallback);
    std::optional<int> integer(const std::string& key, int min, int max);
    std::optional<std::string> text(const std::string& key);
    std::optional<bool> boolean(const std::string& key);
    std::optional<std::pair<double, double>> range(const std::string& key);
    // A number (Hz), a pitch name when `frequency` is set, or a list of
    // [seconds, value] points.
    std::optional<Curve> curve(const std::string& key, bool frequency);
    Fields object(const std::string& key);

    // Reports the first field that was never read.
    void finish() const;

private:
    const Json& object_;
    std::string file_;
    std::string pointer_;
    std::set<std::string> read_;
};

}  // namespace cupzoo::synth
