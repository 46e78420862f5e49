// The bridge to the Huawei app store: opens a store page for a link through
// the maker's native extension. It works only on Android devices (the
// platform's manufacturer string says so) and only when the extension could
// be bound. While `logEnabled` is on it writes one diagnostic line per call,
// the game's only diagnostics.
//
// One per run, reached through getInstance; nothing else can make one.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "MarketBridge.h"

namespace cz {

class AirHuawei {
public:
    static constexpr const char* EXTENSION_ID = "com.brindle.anes.airhuawei.AirHuawei";

    static AirHuawei& getInstance();
    static bool isSupported();

    void gotoMarket(const std::string& link);
    // Whether gotoMarket reaches a store here: on Android, with the extension bound.
    bool available() const { return isSupported() && extension_; }
    bool logEnabled() const { return logEnabled_; }
    void setLogEnabled(bool on) { logEnabled_ = on; }
    // Where the diagnostic lines go; std::clog unless set.
    void setLog(std::ostream* out) { log_ = out; }

    struct Holder;

private:
    struct Key {
        explicit Key() = default;
    };

public:
    explicit AirHuawei(Key);  // through getInstance

private:
    bool logEnabled_ = true;
    std::unique_ptr<MarketBridge> extension_;
    std::ostream* log_;
};

}  // namespace cz
