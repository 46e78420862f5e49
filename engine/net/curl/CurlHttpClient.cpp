/*
 * Runs HTTP transfers on one curl multi handle, each with an easy handle owned by its
 * CurlDownload. `get` prepares the handle and files the download under `active` or `refused`.
 * `poll` lets curl work, during which the callbacks only store bytes and note the time, then takes
 * ended and stalled downloads out and dispatches events last. An easy handle has to leave the
 * multi handle before it is cleaned up, which fixes the order of steps in `cancel` and `poll`.
 */
#include "CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace cz {

namespace {

using Steady = std::chrono::steady_clock;

constexpr const char* kSystemCertFolder = "/etc/ssl/certs";
constexpr long kMaxRedirects = 5;

// `prefix` must be lower case, as only the characters of `s` are lowered.
bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

class CurlDownload final : public HttpDownload {
public:
    CurlDownload(const HttpRequest& request, std::weak_ptr<CurlHttpClient::Transfers> owner)
        : HttpDownload(request.url), request_(request), owner_(std::move(owner)), lastByte_(Steady::now()) {}
    ~CurlDownload() override { dropHandle(); }

    // Makes the transfer's handle; what is wrong with the request, or nothing.
    std::string setUp();
    CURL* easy() const { return easy_; }
    void cancel() override;

    // The time runs from construction until the first header or body bytes, so connecting counts
    // too: with the default 15000 ms, a connection made after 9000 ms leaves 6000 ms for the first
    // header.
    bool stalled(Steady::time_point now) const {
        return now - lastByte_ > std::chrono::duration<double, std::milli>(request_.stallTimeoutMs);
    }
    // Progress, when bytes or the announced length changed since the last report.
    void reportNewProgress();
    // The transfer has left the multi handle with `code`.
    void conclude(CURLcode code);
    void stall();

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    template <class T>
    void set(CURLoption option, T value) {
        // Keeps the first error and skips the options after it, so `setUp` needs a single check at
        // its end.
        if (setError_ == CURLE_OK) setError_ = curl_easy_setopt(easy_, option, value);
    }
    void dropHandle() {
        if (easy_) curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
    std::string tooLargeMessage() const { return "reply larger than " + std::to_string(request_.maxBytes) + " bytes"; }

    HttpRequest request_;
    // Weak, because Transfers owns its downloads: a shared pointer back would keep both alive for
    // ever. It also tells `cancel` when the client's transfers are gone.
    std::weak_ptr<CurlHttpClient::Transfers> owner_;
    CURL* easy_ = nullptr;
    CURLcode setError_ = CURLE_OK;
    std::string received_;
    // Tells `conclude` that the write error curl reports came from the size limit.
    bool tooLarge_ = false;
    Steady::time_point lastByte_;
    size_t shownLoaded_ = 0, shownTotal_ = 0;
    // curl writes its detailed message here during the transfer, so the buffer must live as long
    // as the easy handle.
    char error_[CURL_ERROR_SIZE] = {};
};

}  // namespace

// The state that `poll` shares with its client, so that it outlives a client destroyed by a
// listener. A download is in `active` just as long as its handle is in `multi`.
struct CurlHttpClient::Transfers {
    CURLM* multi = curl_multi_init();
    std::vector<std::shared_ptr<CurlDownload>> active;                           // in `multi`
    std::vector<std::pair<std::shared_ptr<CurlDownload>, std::string>> refused;  // fail at the next poll

    ~Transfers() {
        // Handles are detached first, since a download still held by the game outlives `multi` and
        // cleans up its own handle later.
        for (auto& d : active) curl_multi_remove_handle(multi, d->easy());
        curl_multi_cleanup(multi);
    }

    // Takes a transfer out of the multi handle; nullptr when it is not in it.
    std::shared_ptr<CurlDownload> take(const CurlDownload* d) {
        auto it = std::find_if(active.begin(), active.end(), [d](auto& a) { return a.get() == d; });
        if (it == active.end()) return nullptr;
        auto taken = std::move(*it);
        active.erase(it);
        curl_multi_remove_handle(multi, taken->easy());
        return taken;
    }
};

namespace {

std::string CurlDownload::setUp() {
    const bool https = startsWithNoCase(url(), "https://");
    if (!https && !startsWithNoCase(url(), "http://")) return "only http and https addresses are fetched";
    easy_ = curl_easy_init();
    if (!easy_) return "cannot start a transfer";
    set(CURLOPT_URL, url().c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, error_);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, request_.followRedirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, long(request_.connectTimeoutMs)));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request_.caFile.empty()) {
        set(CURLOPT_CAINFO, request_.caFile.c_str());
        // With an error code, is_directory returns false instead of throwing when the folder
        // cannot be examined.
        std::error_code ec;
        if (std::filesystem::is_directory(kSystemCertFolder, ec)) set(CURLOPT_CAPATH, kSystemCertFolder);
    }
    set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request_.maxBytes));
    set(CURLOPT_WRITEFUNCTION, &CurlDownload::onBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &CurlDownload::onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    set(CURLOPT_USERAGENT, "CupZoo");
    if (setError_ != CURLE_OK) return std::string("cannot set up the request: ") + curl_easy_strerror(setError_);
    return {};
}

void CurlDownload::cancel() {
    if (state() != State::Pending) return;
    HttpDownload::cancel();
    // A refused download is not in `active`, so `take` finds nothing; it stays in `refused`, and
    // the next poll's `fail` has no effect because the state has left Pending.
    if (auto transfers = owner_.lock()) transfers->take(this);
    dropHandle();
}

size_t CurlDownload::onBody(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<CurlDownload*>(self);
    const size_t bytes = size * count;
    d->lastByte_ = Steady::now();
    // Checked here as well as by curl's own limit, since a reply need not announce its length.
    // `received_` stays within `maxBytes`, so the subtraction cannot wrap: with a limit of 10 and
    // 8 stored, 2 more bytes pass and 3 end the transfer.
    if (bytes > d->request_.maxBytes - d->received_.size()) {
        d->tooLarge_ = true;
        return CURL_WRITEFUNC_ERROR;
    }
    d->received_.append(data, bytes);
    return bytes;
}

size_t CurlDownload::onHeader(char*, size_t size, size_t count, void* self) {
    static_cast<CurlDownload*>(self)->lastByte_ = Steady::now();
    // Any other count would make curl abort the transfer.
    return size * count;
}

void CurlDownload::reportNewProgress() {
    if (!easy_ || state() != State::Pending) return;
    curl_off_t length = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // curl gives -1 for an unknown length, which becomes the total 0 that stands for unknown.
    const size_t total = length > 0 ? size_t(length) : 0, loaded = received_.size();
    // An announced length alone is news: 0 of 100 is reported once, then nothing until bytes
    // arrive.
    if ((loaded == shownLoaded_ && total == shownTotal_) || (loaded == 0 && total == 0)) return;
    shownLoaded_ = loaded;
    shownTotal_ = total;
    reportProgress(loaded, total);
}

void CurlDownload::conclude(CURLcode code) {
    if (code == CURLE_OK) {
        // Reports the last bytes while the handle can still be asked for the length. A listener
        // may cancel here, which drops the handle, hence the check below; `finish` then does
        // nothing.
        reportNewProgress();
        long status = 0;
        if (easy_) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        dropHandle();
        finish(int(status), std::move(received_));
        return;
    }
    dropHandle();
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) return fail(tooLargeMessage());
    std::string message = curl_easy_strerror(code);
    // The buffer stays empty when curl has no detail to add to the general message.
    if (error_[0]) message += std::string(": ") + error_;
    fail(message);
}

void CurlDownload::stall() {
    dropHandle();
    fail("no data for " + std::to_string(long(request_.stallTimeoutMs)) + " ms");
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    static std::once_flag once;
    // Once per process, and before Transfers is made, as its multi handle needs the library
    // initialised.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    transfers_ = std::make_shared<Transfers>();
}

CurlHttpClient::~CurlHttpClient() = default;

std::shared_ptr<HttpDownload> CurlHttpClient::get(const HttpRequest& request) {
    auto d = std::make_shared<CurlDownload>(request, transfers_);
    std::string problem = d->setUp();
    if (problem.empty() && (!transfers_->multi || curl_multi_add_handle(transfers_->multi, d->easy()) != CURLM_OK))
        problem = "cannot start a transfer";
    // Even a refused request reports by an event, once its listeners are attached.
    if (problem.empty())
        transfers_->active.push_back(d);
    else
        transfers_->refused.emplace_back(d, std::move(problem));
    return d;
}

void CurlHttpClient::poll() {
    auto t = transfers_;  // a listener may destroy this client
    // The list is emptied before the events, so a request refused inside a listener goes into a
    // fresh list and fails at the next poll.
    for (auto& [d, why] : std::exchange(t->refused, {})) d->fail(why);

    int running = 0;
    if (!t->active.empty()) curl_multi_perform(t->multi, &running);
    std::vector<std::pair<std::shared_ptr<CurlDownload>, CURLcode>> ended;
    int queued = 0;
    while (CURLMsg* m = curl_multi_info_read(t->multi, &queued)) {
        if (m->msg != CURLMSG_DONE) continue;
        const CURLcode result = m->data.result;  // the message goes with its handle
        void* d = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &d);
        // Only collected here: dispatching inside this loop would let listeners change the multi
        // handle while its messages are being read.
        if (auto taken = t->take(static_cast<CurlDownload*>(d))) ended.emplace_back(std::move(taken), result);
    }
    // Read after curl has worked, so bytes that waited through a long frame and were just read
    // have already renewed `lastByte_`.
    const auto now = Steady::now();
    std::vector<std::shared_ptr<CurlDownload>> stalled;
    // A copy, because `take` erases from `active`.
    for (auto& d : std::vector(t->active))
        if (d->stalled(now)) stalled.push_back(t->take(d.get()));

    // Events last, on copies: listeners may start and cancel transfers.
    for (auto& d : std::vector(t->active)) d->reportNewProgress();
    // A download that an earlier listener cancelled is still in these lists, but its state makes
    // `finish` and `fail` do nothing.
    for (auto& [d, result] : ended) d->conclude(result);
    for (auto& d : stalled) d->stall();
}

// A refused request counts until the next poll, even when cancelled.
size_t CurlHttpClient::inFlight() const { return transfers_->active.size() + transfers_->refused.size(); }

std::unique_ptr<HttpClient> makeHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace cz
