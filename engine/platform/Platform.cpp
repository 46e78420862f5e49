/*
 * Reads the package's JSON file into a PlatformInfo, stopping at the first problem with a message
 * that names the file.
 */
#include "Platform.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace cz {

bool loadPackageMetadata(const std::string& path, PlatformInfo& info, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Parses without exceptions and allows comments; bad syntax gives a discarded value, which the
    // object check below catches.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
    if (!j.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    auto text = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (!it->is_string()) {
                error = path + ": \"" + key + "\" must be text";
                return false;
            }
            out = it->get<std::string>();
        }
        return true;
    };
    // Keys are stored in turn, so a wrong "service" fails after "id" has been set.
    return text("id", info.appId) && text("orientation", info.orientation) && text("service", info.service);
}

}  // namespace cz
