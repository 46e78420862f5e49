// HTTP GETs for the game: the remote configuration, the resource bundle and
// the network probe. A client starts requests without blocking; `poll`, called
// by the frame loop once a frame on its thread, moves them on and dispatches
// their events there: "progress" (bytes loaded / total so far), then exactly
// one of "complete" (a reply with any status arrived in full) or "ioError"
// (no reply: connection, certificate, time-out, size limit, cancel excluded).
// A cancelled request dispatches nothing more.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/events/EventDispatcher.h"

namespace cz {

struct HttpRequest {
    std::string url;
    std::string caFile;               // extra trust anchor; the system store is always used
    double connectTimeoutMs = 10000;  // no connection by then: a failure
    double stallTimeoutMs = 15000;    // no byte for this long: a failure
    size_t maxBytes = 64u << 20;      // a larger reply is a failure
    bool followRedirects = true;      // false: a redirect is the reply, with its 3xx status
};

class HttpDownload : public EventDispatcher {
public:
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* IO_ERROR = "ioError";
    enum class State { Pending, Done, Failed, Cancelled };

    State state() const { return state_; }
    int status() const { return status_; }  // HTTP status once Done
    const std::string& body() const { return body_; }
    size_t bytesLoaded() const { return loaded_; }
    size_t bytesTotal() const { return total_; }  // 0 while unknown
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }
    virtual void cancel() {
        if (state_ == State::Pending) state_ = State::Cancelled;
    }

    // Client side: called on the loop's thread, each dispatching its event.
    void reportProgress(size_t loaded, size_t total);
    void finish(int status, std::string body);
    void fail(std::string error);

protected:
    explicit HttpDownload(std::string url) : url_(std::move(url)) {}

private:
    std::string url_, body_, error_;
    State state_ = State::Pending;
    int status_ = 0;
    size_t loaded_ = 0, total_ = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<HttpDownload> get(const HttpRequest& request) = 0;
    virtual void poll() = 0;
};

}  // namespace cz
