// Watches whether an address answers. While running it probes the address with
// a GET, one probe at a time, the next one an interval after the last one
// ended, and sends "status" on the first result and on every change; any reply
// with a status below 400 counts as reachable. Probing goes on after the address
// has been reached, so that a lost connection is reported too, until `stop`.
//
// The monitor waits on the timers it is given and probes through the client
// it is given (none: every probe fails). Nothing of the monitor runs after
// `stop` or its destruction, also when that happens inside its own "status"
// listener.
#pragma once

#include <memory>
#include <string>

#include "HttpClient.h"
#include "engine/events/Connection.h"
#include "engine/events/EventDispatcher.h"
#include "engine/time/Timers.h"

namespace cz {

// A probe waits as long as any download does (HttpRequest's time-outs): a
// service slow enough to fail the probe but not a download would never be
// reached at all.
struct UrlMonitorOptions {
    double intervalMs = 5000;  // from the end of one probe to the start of the next
    std::string caFile;
    size_t maxBytes = 1u << 20;
};

class UrlMonitor : public EventDispatcher {
public:
    static constexpr const char* STATUS = "status";
    using Options = UrlMonitorOptions;

    UrlMonitor(std::string url, Timers& timers, HttpClient* client, Options options = {});
    ~UrlMonitor() override;
    UrlMonitor(const UrlMonitor&) = delete;
    UrlMonitor& operator=(const UrlMonitor&) = delete;

    void start();  // probes at once; does nothing while running
    void stop();
    bool running() const { return running_; }

    bool available() const { return available_; }  // the last result; false before the first
    bool reported() const { return reported_; }    // a first result has come
    const std::string& url() const { return url_; }

private:
    void probe();
    void probed(bool reachable);

    std::string url_;
    Options options_;
    Timers& timers_;
    HttpClient* client_;
    bool running_ = false, available_ = false, reported_ = false;
    std::shared_ptr<HttpDownload> download_;
    Connection onComplete_, onError_, next_;
};

}  // namespace cz
