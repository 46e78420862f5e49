#pragma once

#include "connection_guard.hpp"
#include "content_service.hpp"
#include "server_settings.hpp"

#include <httplib.h>

#include <filesystem>
#include <mutex>
#include <ostream>
#include <thread>

namespace cupzoo::content {

// The content service on HTTPS. The constructor loads the content and the certificate,
// binds the address, writes "listening on https://HOST:PORT" to the log and starts
// answering on a thread of its own; it throws std::runtime_error when any of that fails.
// Every request then adds one line to the log: method, path, query ("-" if none), status.
// It holds every client to the settings' limits: a request with a body, or with more byte
// ranges than allowed, is refused unread (413, 416); one whose request line and headers run
// past their size or deadline, and a connection over its client's count, are cut off.
// With a page folder in the settings it serves the game's page too.
class ContentServer {
public:
    ContentServer(const ServerSettings& settings, std::ostream& log);
    ~ContentServer();

    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    int port() const { return port_; }

    // Stops accepting, lets running requests finish and returns; safe to call twice.
    void stop();

private:
    void servePage(const std::filesystem::path& dir);
    void writeLog(const std::string& line);

    std::ostream& log_;
    std::mutex logMutex_;
    ServerLimits limits_;
    ContentService service_;
    ConnectionGuard guard_;  // before the server, whose connections it watches until they end
    httplib::SSLServer http_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace cupzoo::content
