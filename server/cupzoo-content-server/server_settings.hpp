#pragma once

#include "server_limits.hpp"
#include "service_options.hpp"

#include <filesystem>
#include <string>

namespace cupzoo::content {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8443;  // 0 lets the system pick a free port
    std::filesystem::path certFile;
    std::filesystem::path keyFile;
    std::filesystem::path webDir;  // the game's page, served at "/" when set
    ServiceOptions service;
    ServerLimits limits;
};

}  // namespace cupzoo::content
