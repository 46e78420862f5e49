#pragma once

#include "server_limits.hpp"

#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace cupzoo::content {

// Holds every connection of the service to the limits that the HTTP library
// cannot keep itself: a client's open connections, the bytes and the time it
// takes to send a request. It watches the TLS layer: a connection counts from
// the start of its handshake until its TLS session is freed, its received
// records count toward the request, and a watchdog thread shuts down the socket
// of a connection over a limit, which ends its request at once. Between a
// request read whole and its reply written nothing is held against it.
//
// The library frees a connection's TLS session before it closes the socket,
// so a socket found here is always still the connection's own.
class ConnectionGuard {
public:
    explicit ConnectionGuard(const ServerLimits& limits);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // Watches the connections of this TLS context, which must not outlive the guard.
    void attach(SSL_CTX& context);

    // The request on this connection has been read whole / answered; the next
    // one gets a fresh deadline and byte count.
    void requestRead(const SSL* session);
    void requestAnswered(const SSL* session);
    // Ends the connection now, its reply written.
    void end(const SSL* session);

private:
    struct Connection {
        ConnectionGuard* guard = nullptr;
        int socket = -1;
        std::string client;
        bool reading = true;
        bool cut = false;
        std::size_t bytes = 0;
        std::chrono::steady_clock::time_point deadline;
    };

    static void onInfo(const SSL* session, int where, int);
    static void onMessage(int sent, int, int type, const void* data, std::size_t length, SSL* session, void* guard);
    static void onFree(void*, void* connection, CRYPTO_EX_DATA*, int, long, void*);
    static Connection* connectionOf(const SSL* session);

    void open(SSL* session);
    void received(Connection& connection, std::size_t bytes);
    void forget(Connection* connection);
    void cut(Connection& connection);
    void watch();

    const ServerLimits limits_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Connection*, std::unique_ptr<Connection>> connections_;
    std::map<std::string, int> perClient_;
    bool stopping_ = false;
    std::thread watchdog_;
};

}  // namespace cupzoo::content
