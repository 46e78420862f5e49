// The native side of the app-store bridge: an extension bound by its id, whose
// functions take text arguments and return nothing. The desktop has no store
// app, so its stand-in hands a store link to the runtime's link opener, which
// opens it (or records it when headless).
#pragma once

#include <memory>
#include <string>

namespace cz {

class MarketBridge {
public:
    virtual ~MarketBridge() = default;
    virtual void call(const std::string& function, const std::string& argument) = 0;
};

class DesktopMarketBridge : public MarketBridge {
public:
    // "gotoMarket" opens the link; other functions do nothing.
    void call(const std::string& function, const std::string& argument) override;
};

// The extension known by `id`, or null when this platform has none by that id.
std::unique_ptr<MarketBridge> bindMarketExtension(const std::string& id);

}  // namespace cz
