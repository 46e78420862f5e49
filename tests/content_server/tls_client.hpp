#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <string>
#include <string_view>

namespace cupzoo::content::test {

// A TLS connection to the service from a chosen loopback address (any 127.x.x.x
// reaches it), driven byte by byte: what a slow, greedy or hostile client does.
// Every wait is bounded.
class TlsClient {
public:
    TlsClient(int port, const std::string& from = "127.0.0.1");
    ~TlsClient();
    TlsClient(const TlsClient&) = delete;
    TlsClient& operator=(const TlsClient&) = delete;

    // The handshake went through: the service took the connection.
    bool connected() const { return session_ != nullptr; }
    // False once the connection is gone.
    bool send(std::string_view bytes);
    // Whether the service closes the connection within `limit`; what it sent before is in `received`.
    bool closedWithin(std::chrono::milliseconds limit);

    std::string received;

private:
    int socket_ = -1;
    SSL_CTX* context_ = nullptr;
    SSL* session_ = nullptr;
};

}  // namespace cupzoo::content::test
