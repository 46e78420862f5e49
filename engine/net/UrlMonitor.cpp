/*
 * Runs a cycle: `probe` starts a GET, its listeners hand the result to `probed`, and that sets the
 * timer for the next `probe`. `stop` breaks the cycle at whichever point it stands.
 */
#include "UrlMonitor.h"

namespace cz {

UrlMonitor::UrlMonitor(std::string url, Timers& timers, HttpClient* client, Options options)
    : url_(std::move(url)), options_(std::move(options)), timers_(timers), client_(client) {}

UrlMonitor::~UrlMonitor() { stop(); }

void UrlMonitor::start() {
    if (running_) return;
    running_ = true;
    probe();
}

void UrlMonitor::stop() {
    running_ = false;
    next_.disconnect();
    onComplete_.disconnect();
    onError_.disconnect();
    if (download_) download_->cancel();
    download_.reset();
}

void UrlMonitor::probe() {
    // Without a client the result comes at once, so `start` may dispatch "status" before it
    // returns.
    if (!client_) return probed(false);
    HttpRequest request;
    request.url = url_;
    request.caFile = options_.caFile;
    request.maxBytes = options_.maxBytes;
    download_ = client_->get(request);
    onComplete_ = download_->addEventListener(Event::COMPLETE, [this](Event&) { probed(download_->status() < 400); });
    onError_ = download_->addEventListener(HttpDownload::IO_ERROR, [this](Event&) { probed(false); });
}

void UrlMonitor::probed(bool reachable) {
    onComplete_.disconnect();
    onError_.disconnect();
    download_.reset();
    // `stop` keeps both flags, so a restarted monitor stays silent if its first result equals the
    // last one.
    bool changed = !reported_ || reachable != available_;
    reported_ = true;
    available_ = reachable;
    next_ = timers_.setTimeout(options_.intervalMs, [this] { probe(); });
    // Last: a listener may stop or destroy this monitor.
    if (changed) dispatchEvent(STATUS);
}

}  // namespace cz
