// The remote configuration as the game reads it: the request address and the
// reply. Pure functions, so that the manager's network code stays small.
//
// A reply is read leniently: only a text that is not JSON (nested deeper than
// JSON is read, too), is not an object, or names no bundle (`resURL` not a
// non-empty text) is rejected. Every other
// key the game reads that is missing or of the wrong type reads as empty of
// its type. A promotion entry needs a text `id` and `view`; its `link` comes
// from the `info` record of its id, empty when there is none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cz {

class BitmapData;

struct PromoEntry {
    std::string id;
    std::string view;                     // the picture's name in the bundle
    std::string link;                     // the app's store address
    std::shared_ptr<BitmapData> picture;  // set once the bundle is in
};

struct RemoteConfig {
    nlohmann::json reply;  // the keys the game reads hold their expected types
    std::vector<PromoEntry> thumbs;
    std::string resURL;

    // Before any reply: every key empty of its type.
    static RemoteConfig none();
};

// The packaging prefix the runtime puts in front of the store's application id.
inline constexpr const char* PACKAGING_PREFIX = "air.";

std::string storeAppId(const std::string& runtimeId);
// The service setting without trailing slashes, ready for a path.
std::string serviceBase(std::string setting);
// Replaces the one occurrence of `placeholder`, where it stands; no escaping.
std::string fillPlaceholder(std::string text, const std::string& placeholder, const std::string& value);
// A fraction in [0, 1) in plain decimal notation (never with an exponent),
// with the fewest decimals that read back the same.
std::string decimalFraction(double value);

std::optional<RemoteConfig> parseRemoteConfig(const std::string& text);

// Whether the bundle may come from `resURL`: over HTTPS (plain HTTP only when
// the service itself is plain HTTP, as in local play), and only from the host
// of the service the game was set up with, so that the reply cannot send the
// game elsewhere for the data it builds its panels from.
bool isAcceptedBundleAddress(const std::string& resURL, const std::string& service);

// Entry indexes of page `page` (from 0) of `count` entries over a list of
// `length`: it starts at (page x count) mod length and wraps round, so a short
// list repeats within a page. Empty when the list is.
std::vector<size_t> promoPage(size_t length, size_t page, size_t count);

}  // namespace cz
