/*
 * Answers HTTP requests from replies queued by URL prefix, without a network. `get` records the
 * request and returns a pending download, and nothing more happens until `poll` is called. Each
 * poll can move a download on: it takes a reply, waits out the delay, passes the silent polls and
 * progress steps, then finishes or fails.
 */
#include "FakeHttpClient.h"

#include <algorithm>
#include <optional>

#include "engine/time/Clock.h"

namespace cz {

namespace {

class FakeDownload : public HttpDownload {
public:
    explicit FakeDownload(std::string url) : HttpDownload(std::move(url)) {}
};

}  // namespace

struct FakeHttpClient::Pending {
    std::shared_ptr<HttpDownload> download;
    HttpRequest request;
    double startMs;
    std::optional<Reply> reply;
    int polls = 0;  // polls since the reply was taken
};

FakeHttpClient::Reply FakeHttpClient::ok(std::string body, int status) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

FakeHttpClient::Reply FakeHttpClient::failure(std::string error) {
    Reply r;
    r.error = std::move(error);
    return r;
}

void FakeHttpClient::reply(std::string urlPrefix, Reply reply) {
    replies_.emplace_back(std::move(urlPrefix), std::move(reply));
}

std::shared_ptr<HttpDownload> FakeHttpClient::get(const HttpRequest& request) {
    requests_.push_back(request);
    auto download = std::make_shared<FakeDownload>(request.url);
    pending_.push_back(
        std::make_shared<Pending>(Pending{download, request, clock_ ? clock_->now() : 0.0, std::nullopt}));
    return download;
}

void FakeHttpClient::poll() {
    // Requests made by listeners during this poll wait for the next one.
    auto now = pending_;
    for (auto& p : now) {
        HttpDownload& d = *p->download;
        if (d.state() != HttpDownload::State::Pending) continue;
        if (!p->reply) {
            // The first queued reply whose prefix fits wins, not the longest prefix, and it serves
            // one request only. Without a match the download stays pending and is tried again at
            // the next poll.
            auto match =
                std::find_if(replies_.begin(), replies_.end(), [&](auto& r) { return d.url().starts_with(r.first); });
            if (match == replies_.end()) continue;
            p->reply = std::move(match->second);
            replies_.erase(match);
        }
        const Reply& r = *p->reply;
        if (r.delayMs > 0) {
            const double waited = clock_ ? clock_->now() - p->startMs : 0;
            const double stall = p->request.stallTimeoutMs;
            // A delay of 8000 with a stall limit of 5000 fails once 5000 ms have passed; a delay
            // of 3000 never meets that limit.
            if (stall < r.delayMs && waited >= stall) {
                d.fail("no data for " + std::to_string(long(stall)) + " ms");
                continue;
            }
            if (waited < r.delayMs) continue;
        }
        // With one silent poll and two progress steps, the first poll does nothing, the next two
        // report progress and the fourth settles the download.
        int step = ++p->polls - r.silentPolls;
        if (step <= 0) continue;
        if (step <= r.progressSteps) {
            // Ten bytes in four steps are reported as 2, 5, 7 and 10.
            size_t loaded = r.body.size() * size_t(step) / size_t(r.progressSteps);
            d.reportProgress(loaded, r.lengthKnown ? r.body.size() : 0);
        } else if (!r.error.empty()) {
            d.fail(r.error);
        } else if (r.body.size() > p->request.maxBytes) {
            d.fail("reply larger than " + std::to_string(p->request.maxBytes) + " bytes");
        } else {
            d.finish(r.status, r.body);
        }
    }
    std::erase_if(pending_, [](auto& p) { return p->download->state() != HttpDownload::State::Pending; });
}

std::vector<std::string> FakeHttpClient::urls() const {
    std::vector<std::string> out;
    for (auto& r : requests_) out.push_back(r.url);
    return out;
}

size_t FakeHttpClient::inFlight() const {
    // The state is checked because a settled download stays in the list until a poll removes it.
    return std::count_if(pending_.begin(), pending_.end(),
                         [](auto& p) { return p->download->state() == HttpDownload::State::Pending; });
}

}  // namespace cz
