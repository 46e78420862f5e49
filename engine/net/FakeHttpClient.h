// A scripted HttpClient for tests of the code that downloads. Replies are
// queued under a URL prefix; each request takes the first queued reply whose
// prefix starts its URL, and a request that finds none waits until a matching
// reply is queued. Events come from `poll`, as with a real client: first the
// reply's silent polls, then one progress step a poll, then its end. A reply
// may also come late by the clock given with `setClock` (a test's virtual
// time): a request whose stall time-out is shorter fails when it runs out, as
// a real client's would. Every request is recorded.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "HttpClient.h"

namespace cz {

class FakeHttpClient : public HttpClient {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string error;        // not empty: the request fails with this message
        int silentPolls = 0;      // polls without any event before the first one
        double delayMs = 0;       // time from the request to the reply's first byte
        int progressSteps = 0;    // progress events, one a poll, before the end
        bool lengthKnown = true;  // progress reports the body's size as the total

        Reply& after(int polls) {
            silentPolls = polls;
            return *this;
        }
        Reply& afterMs(double ms) {
            delayMs = ms;
            return *this;
        }
        Reply& inSteps(int steps) {
            progressSteps = steps;
            return *this;
        }
        Reply& unknownLength() {
            lengthKnown = false;
            return *this;
        }
    };
    static Reply ok(std::string body, int status = 200);
    static Reply failure(std::string error = "connection refused");

    void reply(std::string urlPrefix, Reply reply);
    void setClock(const class Clock* clock) { clock_ = clock; }

    std::shared_ptr<HttpDownload> get(const HttpRequest& request) override;
    void poll() override;

    const std::vector<HttpRequest>& requests() const { return requests_; }
    std::vector<std::string> urls() const;
    size_t inFlight() const;  // requests neither ended nor cancelled

private:
    struct Pending;
    std::vector<std::shared_ptr<Pending>> pending_;
    std::deque<std::pair<std::string, Reply>> replies_;
    std::vector<HttpRequest> requests_;
    const Clock* clock_ = nullptr;
};

}  // namespace cz
