// Facts about the device and the app's package that the game reads: the
// system language code, manufacturer and operating-system strings, and the
// application id and first-window orientation declared in the package
// metadata (app.json). Hosts fill them from the metadata and the command line.
#pragma once

#include <string>

namespace cz {

struct PlatformInfo {
    std::string language = "en";  // e.g. "en", "zh-CN", "zh-TW"
    std::string manufacturer = "Desktop";
    std::string os = "Linux";
    std::string appId;        // as the runtime reports it, packaging prefix included
    std::string orientation;  // "portrait", "landscape" or empty
    std::string service;      // the content service's base URL
    std::string caFile;       // extra trust anchor for the service, may be empty
};

// Reads app.json: {"id": ..., "orientation": ..., "service": ...}. Keys that are
// absent keep the values in `base`. Returns false with a message on a bad file.
bool loadPackageMetadata(const std::string& path, PlatformInfo& info, std::string& error);

}  // namespace cz
