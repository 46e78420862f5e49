/*
 * Turns the text of a configuration reply into a RemoteConfig and supplies the small text helpers
 * that build the request address. parseRemoteConfig() checks for a bundle address, lets
 * normalise() give the remaining keys their expected types, and then joins each promotion entry
 * with its link. RemoteConfig::none() uses the same normalise() on an empty object, so readers
 * find the same keys before and after a reply.
 */
#include "ExternalResManagerConfig.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/net/UrlOrigin.h"
#include "engine/timeline/JsonReader.h"

namespace cz {

namespace {

using nlohmann::json;

// A key that is missing or of another type reads as the empty value of its type.
void normalise(json& reply) {
    static const std::pair<const char*, json::value_t> kinds[] = {
        {"thumbs", json::value_t::array},         {"info", json::value_t::object},
        {"covers", json::value_t::array},         {"apps", json::value_t::array},
        {"parentMessage", json::value_t::object}, {"rate", json::value_t::string},
        {"movieSetting", json::value_t::object},  {"movies", json::value_t::array}};
    // The manager's getters index the reply through a const reference and take "rate" as a string
    // reference, neither of which tolerates a missing key or another type. Filling in here spares
    // them the checks.
    for (auto [key, kind] : kinds) {
        auto it = reply.find(key);
        if (it == reply.end() || it->type() != kind) reply[key] = json(kind);
    }
}

std::string textOf(const json& obj, const char* key) {
    if (!obj.is_object()) return {};
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string storeAppId(const std::string& runtimeId) {
    std::string_view prefix = PACKAGING_PREFIX;
    // The size test is strict, so an id that is just the prefix comes back unchanged and not
    // empty; "air.com.game" gives "com.game".
    if (runtimeId.size() > prefix.size() && runtimeId.compare(0, prefix.size(), prefix) == 0)
        return runtimeId.substr(prefix.size());
    return runtimeId;
}

std::string serviceBase(std::string setting) {
    while (!setting.empty() && setting.back() == '/') setting.pop_back();
    return setting;
}

std::string fillPlaceholder(std::string text, const std::string& placeholder, const std::string& value) {
    if (auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

// The fewest decimals that read back as the same number, never in exponent
// form (libc++ of the browser build has no floating-point to_chars). A double
// of [0, 1) needs at most 1074 of them.
std::string decimalFraction(double value) {
    if (!std::isfinite(value)) return "0";
    constexpr int kMostDecimals = 1074;
    // The 8 extra characters hold a sign, a leading digit, the point and the terminating zero. A
    // value whose integer part needs more room is cut off by snprintf, and the check on n below
    // turns it into "0".
    std::string text(kMostDecimals + 8, '\0');
    // For 0.375 the texts with 0, 1 and 2 decimals read back as other numbers, and the one with 3
    // decimals matches and is returned.
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        int n = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
        if (n < 0 || size_t(n) >= text.size()) return "0";
        if (std::strtod(text.c_str(), nullptr) == value) return text.substr(0, size_t(n));
    }
    return text.substr(0, text.find('\0'));
}

std::optional<RemoteConfig> parseRemoteConfig(const std::string& text) {
    std::string error;
    std::optional<json> read = readJson<json>(text, {}, error);
    if (!read || !read->is_object()) return std::nullopt;
    json reply = std::move(*read);
    RemoteConfig config;
    config.resURL = textOf(reply, "resURL");
    if (config.resURL.empty()) return std::nullopt;

    normalise(reply);

    const json& info = reply["info"];
    for (json& thumb : reply["thumbs"]) {
        PromoEntry entry{textOf(thumb, "id"), textOf(thumb, "view"), {}, nullptr};
        if (entry.id.empty() || entry.view.empty()) continue;
        if (auto rec = info.find(entry.id); rec != info.end()) entry.link = textOf(*rec, "link");
        // Indexing by key is valid here because a non-empty id proves that thumb is an object. The
        // link is written back so that the raw reply agrees with config.thumbs; entries skipped
        // above stay in the reply untouched.
        thumb["link"] = entry.link;
        config.thumbs.push_back(std::move(entry));
    }
    // The move has to come last, since info and thumb refer into reply.
    config.reply = std::move(reply);
    return config;
}

bool isAcceptedBundleAddress(const std::string& resURL, const std::string& service) {
    auto bundle = originOf(resURL), home = originOf(service);
    if (!bundle || !home || bundle->host != home->host) return false;
    return bundle->scheme == "https" || home->scheme == "http";
}

RemoteConfig RemoteConfig::none() {
    RemoteConfig config;
    config.reply = json::object();
    normalise(config.reply);
    return config;
}

std::vector<size_t> promoPage(size_t length, size_t page, size_t count) {
    std::vector<size_t> out;
    // An empty list must leave here, as the remainder by length below would divide by zero.
    if (length == 0) return out;
    size_t start = (page * count) % length;
    for (size_t k = 0; k < count; ++k) out.push_back((start + k) % length);
    return out;
}

}  // namespace cz
