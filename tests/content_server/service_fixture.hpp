#pragma once

#include "content_server.hpp"

#include <httplib.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace cupzoo::content::test {

// A well-formed configuration request, as the game sends it.
inline const std::string kConfigTarget =
    "/appinfo/getinfo/?version=2&orien=portrait&app_id=com.example.cupzoo&platform=huawei"
    "&_cache=0.4180";

// The build tree's configuration and bundle, with the given fault switches.
ServiceOptions builtContent(ServiceOptions faults = {});

std::string readFile(const std::filesystem::path& file);

bool opensAsZip(const std::string& bytes);

// The service in this process on a free loopback port, reached over verified HTTPS.
class RunningService {
public:
    explicit RunningService(const ServiceOptions& options = builtContent(), const ServerLimits& limits = {});

    int port() const { return server_.port(); }
    void stop() { server_.stop(); }

    // One request on a fresh connection, so that faults counted per request line up with
    // the calls made here.
    httplib::Result get(const std::string& target, const std::string& host = "127.0.0.1",
                        const httplib::Headers& headers = {}) const;

private:
    std::ostream discard_{nullptr};
    ContentServer server_;
};

}  // namespace cupzoo::content::test
