// The HttpClient of the hosts, on libcurl's multi interface. Transfers move on
// only inside `poll` (never blocking, no threads of ours), which dispatches
// their events afterwards, outside any curl call, so listeners may start or
// cancel requests freely.
//
// Only http and https addresses are fetched; a redirect may not leave them,
// and an https request is never redirected to plain http. Certificates are
// always verified: against the system store, and also against the request's
// `caFile` when it names one (libcurl replaces its default bundle by the file,
// so the system's certificate folder is added back alongside it). No connection
// within `connectTimeoutMs` (TLS handshake included), no byte for
// `stallTimeoutMs` and a reply over `maxBytes` are failures.
//
// A client keeps every transfer in flight alive until it ends or is cancelled.
// Destroying the client (not from inside its own poll) ends its transfers
// without further events; handles kept by the game then stay pending and their
// cancel does nothing.
#pragma once

#include <memory>

#include "engine/net/HttpClient.h"

namespace cz {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpDownload> get(const HttpRequest& request) override;
    void poll() override;

    size_t inFlight() const;

    struct Transfers;

private:
    std::shared_ptr<Transfers> transfers_;
};

// The client the hosts install with Runtime::setHttpClient.
std::unique_ptr<HttpClient> makeHttpClient();

}  // namespace cz
