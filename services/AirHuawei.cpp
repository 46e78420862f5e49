/*
 * Hands store links to a native extension, through one bridge kept per Runtime and built on the
 * first getInstance call.
 */
#include "AirHuawei.h"

#include <iostream>

#include "engine/host/Runtime.h"

namespace cz {

struct AirHuawei::Holder {
    std::unique_ptr<AirHuawei> bridge;
};

AirHuawei::AirHuawei(Key) : extension_(bindMarketExtension(EXTENSION_ID)), log_(&std::clog) {}

AirHuawei& AirHuawei::getInstance() {
    auto& holder = Runtime::current()->service<Holder>();
    if (!holder.bridge) holder.bridge = std::make_unique<AirHuawei>(Key{});
    return *holder.bridge;
}

bool AirHuawei::isSupported() {
    return Runtime::current()->platform().manufacturer.find("Android") != std::string::npos;
}

void AirHuawei::gotoMarket(const std::string& link) {
    if (!available()) return;
    // Comes after the availability check, so a call that reaches no store leaves no line in the
    // log either.
    if (logEnabled_ && log_) *log_ << "[AirHuawei] gotoMarket " << link << "\n";
    extension_->call("gotoMarket", link);
}

}  // namespace cz
