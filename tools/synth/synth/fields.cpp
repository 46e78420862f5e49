/*
 * Gives checked access to one JSON object. The getters look their key up through find, which
 * records it as read, then check the value and report a fault under the field's pointer. A missing
 * key yields an empty optional, so the caller chooses the default; only object insists on its key.
 * finish compares the keys present with those recorded, so it has to come after the getters. The
 * JSON is held by reference and must outlive the reader.
 */
#include "synth/fields.hpp"

#include <cmath>

#include "synth/error.hpp"
#include "synth/pitch.hpp"

namespace cupzoo::synth {

namespace {

std::string describe(double min, double max) {
    auto show = [](double v) {
        std::string s = std::to_string(v);
        // to_string writes six decimals: 0.500000 becomes 0.5, and 20.000000 becomes "20.", whose
        // point is dropped next. The point also stops the erasing, so the zero of 20 stays.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return "a number from " + show(min) + " to " + show(max);
}

}  // namespace

Fields::Fields(const Json& object, std::string file, std::string pointer)
    : object_(object), file_(std::move(file)), pointer_(std::move(pointer)) {
    if (!object_.is_object()) failAt(file_, pointer_, "expected an object");
}

void Fields::fail(const std::string& key, const std::string& problem) const {
    // An empty key blames the object itself rather than one of its fields.
    failAt(file_, key.empty() ? pointer_ : pointerTo(key), problem);
}

const Json* Fields::find(const std::string& key) {
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    // Recorded before the type check. A key holding null counts as present, so it fails that check
    // instead of taking a default.
    read_.insert(key);
    return &*it;
}

std::optional<double> Fields::number(const std::string& key, double min, double max) {
    const Json* value = find(key);
    if (!value) return std::nullopt;
    if (!value->is_number() || value->get<double>() < min || value->get<double>() > max) {
        fail(key, "expected " + describe(min, max));
    }
    return value->get<double>();
}

double Fields::number(const std::string& key, double min, double max, double fallback) {
    // The fallback is not checked against the range.
    return number(key, min, max).value_or(fallback);
}

std::optional<int> Fields::integer(const std::string& key, int min, int max) {
    const Json* value = find(key);
    if (!value) return std::nullopt;
    // A value written as 3.0 is refused, since the parser stores it as a float. Comparing as long
    // long catches 5000000000 before it is narrowed to int.
    if (!value->is_number_integer() || value->get<long long>() < min || value->get<long long>() > max) {
        fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return value->get<int>();
}

std::optional<std::string> Fields::text(const std::string& key) {
    const Json* value = find(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) fail(key, "expected a string");
    return value->get<std::string>();
}

std::optional<bool> Fields::boolean(const std::string& key) {
    const Json* value = find(key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) fail(key, "expected true or false");
    return value->get<bool>();
}

std::optional<std::pair<double, double>> Fields::range(const std::string& key) {
    const Json* value = find(key);
    if (!value) return std::nullopt;
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number() ||
        (*value)[0].get<double>() > (*value)[1].get<double>()) {
        fail(key, "expected [low, high], two numbers with low <= high");
    }
    return std::pair{(*value)[0].get<double>(), (*value)[1].get<double>()};
}

std::optional<Curve> Fields::curve(const std::string& key, bool frequency) {
    const Json* value = find(key);
    if (!value) return std::nullopt;
    const std::string expected = frequency ? "a frequency: Hz, a pitch name such as \"A4\", or "
                                             "[[seconds, frequency], ...]"
                                           : "a number or [[seconds, value], ...]";
    auto point = [&](const Json& v) -> std::optional<double> {
        if (v.is_number()) {
            double x = v.get<double>();
            // Zero and negative frequencies have no logarithm, which the interpolation between
            // frequency points needs.
            if (frequency && !(x > 0)) return std::nullopt;
            return x;
        }
        if (frequency && v.is_string()) {
            if (auto midi = midiFromName(v.get<std::string>())) return midiToHz(*midi);
        }
        return std::nullopt;
    };
    if (!value->is_array()) {
        auto single = point(*value);
        if (!single) fail(key, "expected " + expected);
        return Curve(*single);
    }
    std::vector<std::pair<double, double>> points;
    for (const Json& entry : *value) {
        std::optional<double> v;
        if (entry.is_array() && entry.size() == 2 && entry[0].is_number()) v = point(entry[1]);
        // An entry of the wrong shape leaves v empty too, so both faults end here. As fail never
        // returns, entry[0] is a valid number below.
        if (!v) fail(key, "expected " + expected);
        double t = entry[0].get<double>();
        // Equal times pass, so two points may share one moment.
        if (!points.empty() && t < points.back().first) fail(key, "the points' times must not decrease");
        points.push_back({t, *v});
    }
    // An empty list is refused because a Curve must hold at least one point.
    if (points.empty()) fail(key, "expected " + expected);
    return Curve(std::move(points), frequency);
}

Fields Fields::object(const std::string& key) {
    const Json* value = find(key);
    if (!value) fail(key, "missing");
    // The nested reader records its own keys and needs its own finish; the parent's covers only
    // the key that led here.
    return Fields(*value, file_, pointerTo(key));
}

void Fields::finish() const {
    for (const auto& [key, value] : object_.items()) {
        if (!read_.contains(key)) fail(key, "unknown field");
    }
}

}  // namespace cupzoo::synth
