#pragma once

#include <chrono>
#include <filesystem>

namespace cupzoo::content {

// What the service serves and which faults it plays. The fault counts cover the first N
// matching requests of the run; every other request is answered normally.
struct ServiceOptions {
    std::filesystem::path configFile;
    std::filesystem::path bundleFile;
    int failConfig = 0;                  // well-formed configuration requests answered with 500
    int failBundle = 0;                  // bundle requests answered with 500
    int dropConnections = 0;             // requests of any kind whose connection is closed unanswered
    std::chrono::milliseconds delay{0};  // wait before every reply
    bool invalidJson = false;            // configuration reply cut in half
    bool truncateBundle = false;         // bundle reply is a complete response of half the zip
};

}  // namespace cupzoo::content
