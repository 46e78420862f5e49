// The browser's HttpClient, over fetch. Requests run in the browser; what it
// reports between frames (bytes so far, the whole reply, a failure) is recorded
// and dispatched by `poll` on the frame loop, like the desktop client, so
// listeners may start or cancel requests freely. The bounds are the request's:
// no reply within `connectTimeoutMs`, no byte for `stallTimeoutMs` and a reply
// over `maxBytes` are failures. Only http and https addresses are fetched; the
// browser checks certificates against its own store (`caFile` does not apply)
// and sends no cookies. Destroying the client cancels what is in flight.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/net/HttpClient.h"

namespace cz {

class FetchHttpClient : public HttpClient {
public:
    FetchHttpClient();
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::shared_ptr<HttpDownload> get(const HttpRequest& request) override;
    void poll() override;

    // From the browser, between frames.
    void progress(int id, double loaded, double total);
    void done(int id, int status, std::string body);
    void failed(int id, std::string message);
    // The client the browser reports to while it lives (one at a time).
    static FetchHttpClient* active();

private:
    class FetchDownload;

    int nextId_ = 1;
    std::map<int, std::shared_ptr<FetchDownload>> inFlight_;
    std::vector<std::function<void()>> reports_;
};

}  // namespace cz
