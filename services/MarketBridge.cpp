/*
 * Binds a store extension by its id and turns its gotoMarket call into a link opened through the
 * runtime; an unknown id gives null.
 */
#include "MarketBridge.h"

#include "AirHuawei.h"
#include "engine/host/Runtime.h"

namespace cz {

void DesktopMarketBridge::call(const std::string& function, const std::string& argument) {
    if (function == "gotoMarket") Runtime::current()->links().open(argument);
}

std::unique_ptr<MarketBridge> bindMarketExtension(const std::string& id) {
    if (id == AirHuawei::EXTENSION_ID) return std::make_unique<DesktopMarketBridge>();
    return nullptr;
}

}  // namespace cz
