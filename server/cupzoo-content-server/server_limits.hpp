#pragma once

#include <chrono>
#include <cstddef>

namespace cupzoo::content {

// What one client can take of the service. The service answers GETs of small
// documents, so a request is its request line and headers, nothing more.
struct ServerLimits {
    int workers = 64;              // connections served at once; more wait to be accepted
    int connectionsPerClient = 8;  // open at once from one address; more are closed at once
    // To read a whole request: from the connection's start, or from the reply before it.
    std::chrono::milliseconds requestDeadline{10000};
    std::size_t maxRequestBytes = 16 * 1024;  // request line and headers, as received over TLS
    // Byte ranges in one request; more are refused with 416. One is all that resuming a
    // download needs; the library sends several from a shared buffer only wrongly.
    std::size_t maxRanges = 1;
};

}  // namespace cupzoo::content
