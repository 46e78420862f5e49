#include "WebLinkOpener.h"

#include <algorithm>
#include <cctype>

#include "WebBridge.h"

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

std::optional<std::string> WebLinkOpener::webAddress(const std::string& url) {
    if (!isOpenableLink(url)) return std::nullopt;
    std::string lower(url.size(), ' ');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (startsWith(lower, "http://") || startsWith(lower, "https://")) return url;
    constexpr std::string_view kMarket = "market://details?id=";
    if (startsWith(lower, kMarket)) {
        std::string id = url.substr(kMarket.size());
        if (!isAppId(id)) return std::nullopt;
        return "https://play.google.com/store/apps/details?id=" + id;
    }
    for (std::string_view scheme : {std::string_view("itms-apps://"), std::string_view("itms-appss://")})
        if (startsWith(lower, scheme)) return "https://" + url.substr(scheme.size());
    return std::nullopt;
}

bool WebLinkOpener::open(const std::string& url) {
    std::optional<std::string> address = webAddress(url);
    return address && cz_open_link(address->c_str()) != 0;
}

}  // namespace cz
