/*
 * Resolves a link to a web address and reports whether the browser opened it.
 */
#include "WebLinkOpener.h"

#include "WebBridge.h"
#include "engine/net/StoreWebPage.h"

namespace cz {

bool WebLinkOpener::open(const std::string& url) {
    std::optional<std::string> address = webPageOf(url);
    return address && cz_open_link(address->c_str()) != 0;
}

}  // namespace cz
