// The browser's link opener: a web address (after the shared filter of
// isOpenableLink) opens in a new tab, without a referrer or a handle back to the
// game; a store link opens as its store's web page (webPageOf), since a page
// cannot start a store app. Store links with no known web page are refused.
// Main thread only.
#pragma once

#include <string>

#include "engine/net/LinkOpener.h"

namespace cz {

class WebLinkOpener : public LinkOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace cz
