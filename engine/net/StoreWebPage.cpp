/*
 * Turns a link into a web address by its prefix. Prefixes are matched on a lower-cased copy, while
 * the result is cut from the original, so ids and paths keep their case.
 */
#include "StoreWebPage.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "LinkOpener.h"

namespace cz {

namespace {
bool startsWith(const std::string& lower, std::string_view prefix) {
    return lower.compare(0, prefix.size(), prefix) == 0;
}

// An app id as the stores write them: letters, digits, '.' and '_'.
bool isAppId(std::string_view id) {
    return !id.empty() && id.size() <= 200 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; });
}
}  // namespace

std::optional<std::string> webPageOf(const std::string& link) {
    if (!isOpenableLink(link)) return std::nullopt;
    std::string lower(link.size(), ' ');
    std::transform(link.begin(), link.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (startsWith(lower, "http://") || startsWith(lower, "https://")) return link;
    constexpr std::string_view kMarket = "market://details?id=";
    if (startsWith(lower, kMarket)) {
        std::string id = link.substr(kMarket.size());
        if (!isAppId(id)) return std::nullopt;
        return "https://play.google.com/store/apps/details?id=" + id;
    }
    for (std::string_view scheme : {std::string_view("itms-apps://"), std::string_view("itms-appss://")})
        if (startsWith(lower, scheme)) return "https://" + link.substr(scheme.size());
    return std::nullopt;
}

}  // namespace cz
