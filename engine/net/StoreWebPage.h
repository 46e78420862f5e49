// The web page of an address, for where no store app can take a store link
// (a browser, a desktop without the store's bridge): http and https stay as
// they are, `market://details?id=ID` becomes its Google Play page and
// `itms-apps://` its App Store page. Other store links (`appmarket://` names no
// page by package) and anything isOpenableLink refuses have none.
#pragma once

#include <optional>
#include <string>

namespace cz {

std::optional<std::string> webPageOf(const std::string& link);

}  // namespace cz
