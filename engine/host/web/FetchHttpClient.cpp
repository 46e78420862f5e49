/*
 * Starts downloads in the browser and delivers their outcome on the frame loop. Each request gets
 * a number, under which an accepted download is held in a map. The exported C functions pass the
 * browser's reports to the active client, which queues them as closures. The poll runs the queue
 * in order, and the browser's reports look their number up only then, since the download may have
 * ended or been cancelled meanwhile.
 */
#include "FetchHttpClient.h"

#include <emscripten/emscripten.h>

#include <cctype>
#include <string_view>

#include "WebBridge.h"

namespace cz {

namespace {
FetchHttpClient* activeClient = nullptr;

bool isWebAddress(const std::string& url) {
    auto starts = [&](const char* scheme) {
        std::string_view s(scheme);
        if (url.size() <= s.size()) return false;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}
}  // namespace

class FetchHttpClient::FetchDownload : public HttpDownload {
public:
    FetchDownload(int id, std::string url) : HttpDownload(std::move(url)), id_(id) {}
    void cancel() override {
        // The map entry stays until a later poll removes it, so a listener may cancel without
        // altering the map.
        if (state() == State::Pending) cz_http_cancel(id_);
        HttpDownload::cancel();
    }

private:
    int id_;
};

FetchHttpClient::FetchHttpClient() { activeClient = this; }

FetchHttpClient::~FetchHttpClient() {
    for (auto& [id, download] : inFlight_) cz_http_cancel(id);
    // A newer client may have taken over; it stays registered.
    if (activeClient == this) activeClient = nullptr;
}

FetchHttpClient* FetchHttpClient::active() { return activeClient; }

std::shared_ptr<HttpDownload> FetchHttpClient::get(const HttpRequest& request) {
    const int id = nextId_++;
    auto download = std::make_shared<FetchDownload>(id, request.url);
    if (!isWebAddress(request.url)) {
        // Queued rather than failed at once, so the caller holds the download before it fails.
        reports_.push_back([download] { download->fail("only http and https addresses are fetched"); });
        return download;
    }
    inFlight_[id] = download;
    cz_http_get(id, request.url.c_str(), request.connectTimeoutMs, request.stallTimeoutMs, double(request.maxBytes));
    return download;
}

void FetchHttpClient::progress(int id, double loaded, double total) {
    reports_.push_back([this, id, loaded, total] {
        if (auto it = inFlight_.find(id); it != inFlight_.end())
            it->second->reportProgress(std::size_t(loaded), std::size_t(total));
    });
}

void FetchHttpClient::done(int id, int status, std::string body) {
    reports_.push_back([this, id, status, body = std::move(body)]() mutable {
        auto it = inFlight_.find(id);
        if (it == inFlight_.end()) return;
        // Held here so that the download outlives its map entry while it finishes.
        auto download = it->second;
        inFlight_.erase(it);
        download->finish(status, std::move(body));
    });
}

void FetchHttpClient::failed(int id, std::string message) {
    reports_.push_back([this, id, message = std::move(message)]() mutable {
        auto it = inFlight_.find(id);
        if (it == inFlight_.end()) return;
        auto download = it->second;
        inFlight_.erase(it);
        download->fail(std::move(message));
    });
}

void FetchHttpClient::poll() {
    // Cancelled downloads leave first, so reports already queued for them find no entry.
    std::erase_if(inFlight_, [](auto& entry) { return entry.second->state() == HttpDownload::State::Cancelled; });
    std::vector<std::function<void()>> now;
    // Swapped out because a listener may queue a new report, by requesting a refused address for
    // instance; that one waits for the next poll.
    now.swap(reports_);
    for (auto& report : now) report();
}

}  // namespace cz

extern "C" {
EMSCRIPTEN_KEEPALIVE void cz_web_http_progress(int id, double loaded, double total) {
    if (auto* c = cz::FetchHttpClient::active()) c->progress(id, loaded, total);
}
EMSCRIPTEN_KEEPALIVE void cz_web_http_done(int id, int status, const char* body, int length) {
    if (auto* c = cz::FetchHttpClient::active()) c->done(id, status, std::string(body, std::size_t(length)));
}
EMSCRIPTEN_KEEPALIVE void cz_web_http_failed(int id, const char* message) {
    if (auto* c = cz::FetchHttpClient::active()) c->failed(id, message);
}
}
