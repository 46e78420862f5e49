// The curl client against the content service on loopback: verified HTTPS,
// statuses, the service's faults, the time and size limits, cancelling and
// listeners that start or cancel requests.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "content_server.hpp"
#include "engine/net/curl/CurlHttpClient.h"

namespace cz {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using cupzoo::content::ContentServer;
using cupzoo::content::ServerSettings;
using cupzoo::content::ServiceOptions;

// 307200 bytes. The number serves as the body's length, as the expected Content-Length and as the
// size limit that the outcome cases set exactly and one byte below.
constexpr size_t kBundleSize = 300 * 1024;
const std::string kConfigPath = "/appinfo/getinfo/?version=2&orien=portrait&app_id=a&platform=huawei&_cache=0.5";

// What a download dispatched, in order.
struct Record {
    // One list for both kinds of ending and for progress, so back() shows whether anything came
    // after the end.
    std::vector<std::string> events;
    // Loaded and total bytes, read inside the listener because the download's own counters move on
    // with the next data.
    std::vector<std::pair<size_t, size_t>> progress;
    std::vector<Connection> connections;

    // The listeners capture this record and the download by address. The record must stay where it
    // was built, and both must live as long as events can come; the tests declare the record after
    // the download's handle.
    explicit Record(HttpDownload& d) {
        connections.push_back(d.addEventListener(HttpDownload::PROGRESS, [this, &d](Event&) {
            events.push_back("progress");
            progress.emplace_back(d.bytesLoaded(), d.bytesTotal());
        }));
        connections.push_back(d.addEventListener(Event::COMPLETE, [this](Event&) { events.push_back("complete"); }));
        connections.push_back(
            d.addEventListener(HttpDownload::IO_ERROR, [this](Event&) { events.push_back("ioError"); }));
    }
    // Counts both kinds of ending together: 1 is a proper end, 0 means still pending or cancelled,
    // and 2 would mean an end reported twice or a completion mixed with a failure.
    size_t ends() const {
        return std::count(events.begin(), events.end(), "complete") +
               std::count(events.begin(), events.end(), "ioError");
    }
};

// Each test gets a fresh client and starts its own server through serve(), while the content files
// are shared by the suite. Members are destroyed in reverse order: the client goes first, then the
// server, then the stream the server was given.
class CurlClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time from overwriting or
        // removing each other's directory.
        content_ = fs::temp_directory_path() / ("cupzoo-net-test-" + std::to_string(getpid()));
        fs::create_directories(content_);
        std::ofstream(content_ / "config.json") << R"({"thumbs": []})";
        // The fixed seed gives the same bytes in each run, so a failure can be repeated, and a
        // second suite that sets up again gets the same bundle.
        std::mt19937 noise(7);
        bundle_.resize(kBundleSize);
        for (char& c : bundle_) c = char(noise());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a server can read it.
        std::ofstream(content_ / "bundle.zip", std::ios::binary) << bundle_;
    }
    static void TearDownTestSuite() { fs::remove_all(content_); }

    void serve(ServiceOptions faults = {}) {
        ServerSettings settings;
        // Port 0 lets the system pick a free one; request() later asks the server which it got.
        settings.port = 0;
        settings.certFile = CUPZOO_TEST_CERT;
        settings.keyFile = CUPZOO_TEST_KEY;
        // The faults are copied first and the two paths set afterwards. In the other order the
        // copy would overwrite the paths.
        settings.service = faults;
        settings.service.configFile = content_ / "config.json";
        settings.service.bundleFile = content_ / "bundle.zip";
        server_ = std::make_unique<ContentServer>(settings, discard_);
        // ASSERT_TRUE returns from the function it stands in, which must therefore be void. It
        // leaves serve(), not the test that called it.
        ASSERT_TRUE(acceptsConnections(server_->port()));
    }

    // Whether the server's accept loop runs: a server stopped before it has
    // started never stops. Garbage in place of a TLS hello is accepted and
    // answered by closing, which ends the read; unaccepted, the read times out.
    static bool acceptsConnections(int port) {
        int sock = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(std::uint16_t(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool closed = false;
        // The 9 is the whole text, five letters and two CR LF pairs. MSG_NOSIGNAL makes a write to
        // a closed peer return an error instead of raising SIGPIPE, which would end the test
        // process.
        if (connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            send(sock, "hello\r\n\r\n", 9, MSG_NOSIGNAL) == 9) {
            // The server may send some bytes before it closes, so the loop reads on until recv
            // returns 0 or an error. A wait of 3000 ms without anything to read leaves closed
            // false.
            pollfd wait{sock, POLLIN, 0};
            char buffer[256];
            while (!closed && ::poll(&wait, 1, 3000) == 1) closed = recv(sock, buffer, sizeof buffer, 0) <= 0;
        }
        close(sock);
        return closed;
    }

    // Needs serve() first, as the port comes from the running server. The test certificate is
    // self-signed, so it acts as its own CA. Each time limit is shorter than the 5 s default of
    // pollUntil, so a request stuck from its start fails with its own error before the wait gives
    // up.
    HttpRequest request(const std::string& path, bool trusted = true) const {
        HttpRequest r;
        r.url = "https://127.0.0.1:" + std::to_string(server_->port()) + path;
        if (trusted) r.caFile = CUPZOO_TEST_CERT;
        r.connectTimeoutMs = 3000;
        r.stallTimeoutMs = 3000;
        return r;
    }

    // Polls until `done` holds, at most `limit` long.
    template <class Done>
    bool pollUntil(Done done, std::chrono::milliseconds limit = 5s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the clock, so a result from the last poll still counts
        // when the limit has just passed.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            client_.poll();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // True means only that the request has ended, be it done, failed or cancelled; callers check
    // the state afterwards.
    bool pollToEnd(const HttpDownload& d) {
        return pollUntil([&] { return d.state() != HttpDownload::State::Pending; });
    }

    static inline fs::path content_;
    static inline std::string bundle_;
    // A stream without a buffer drops what is written to it. It is declared before the server so
    // that it outlives it.
    std::ostream discard_{nullptr};
    std::unique_ptr<ContentServer> server_;
    CurlHttpClient client_;
};

TEST_F(CurlClientTest, TrustedGetReportsGrowingProgressThenCompletesWithTheBody) {
    serve();
    auto d = client_.get(request("/bundle.zip"));
    // Attaching listeners after get() loses nothing, because events are expected only from poll().
    Record rec(*d);
    ASSERT_TRUE(pollToEnd(*d));

    EXPECT_EQ(d->state(), HttpDownload::State::Done) << d->error();
    EXPECT_EQ(d->status(), 200);
    // EXPECT_TRUE instead of EXPECT_EQ, so that a mismatch does not print 300 KiB of noise.
    EXPECT_TRUE(d->body() == bundle_);
    ASSERT_FALSE(rec.progress.empty());
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_EQ(rec.ends(), 1u);
    for (size_t i = 0; i < rec.progress.size(); ++i) {
        EXPECT_EQ(rec.progress[i].second, kBundleSize) << "the Content-Length, from the first report";
        if (i > 0) {
            EXPECT_GT(rec.progress[i].first, rec.progress[i - 1].first) << "a report only when bytes came";
        }
    }
    EXPECT_EQ(rec.progress.back().first, kBundleSize);
    EXPECT_EQ(client_.inFlight(), 0u);
}

struct Outcome {
    const char* name;
    ServiceOptions faults;
    std::string path;
    // May be null, in which case the request is sent as request() built it.
    std::function<void(HttpRequest&)> adjust;
    int status;          // 0: the request fails
    std::string detail;  // in the body, or in the error
};

// A suite of its own to gtest, so the inherited suite setup and teardown run again for it on the
// same static members.
class CurlOutcomeTest : public CurlClientTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(CurlOutcomeTest, EndsWithExactlyOneEvent) {
    const Outcome& o = GetParam();
    serve(o.faults);
    HttpRequest r = request(o.path);
    if (o.adjust) o.adjust(r);
    auto d = client_.get(r);
    Record rec(*d);
    ASSERT_TRUE(pollToEnd(*d));
    EXPECT_EQ(rec.ends(), 1u);
    // A nonzero status means a reply is expected, whatever its code: a 500 ends as Done with
    // complete, not as ioError.
    if (o.status) {
        ASSERT_EQ(d->state(), HttpDownload::State::Done) << d->error();
        EXPECT_EQ(d->status(), o.status);
        EXPECT_NE(d->body().find(o.detail), std::string::npos) << d->body();
    } else {
        ASSERT_EQ(d->state(), HttpDownload::State::Failed);
        EXPECT_EQ(rec.events.back(), "ioError");
        EXPECT_NE(d->error().find(o.detail), std::string::npos) << d->error();
    }
}

// Lets a case in the value list below change one option in place and leave the others at their
// defaults.
ServiceOptions faults(std::function<void(ServiceOptions&)> set) {
    ServiceOptions o;
    set(o);
    return o;
}

// The size limit is inclusive: 307200 bytes pass a limit of 307200 and fail one of 307199. In the
// stall case the server waits 3 s against a limit of 300 ms, so the request ends long before a
// reply could come. The last lambda turns each case's name into part of the test name, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurlOutcomeTest,
    ::testing::Values(
        Outcome{"ServerErrorIsAReply", faults([](auto& o) { o.failConfig = 1; }), kConfigPath, nullptr, 500,
                "--fail-config"},
        Outcome{"ReplyOfExactlyMaxBytes", {}, "/bundle.zip", [](HttpRequest& r) { r.maxBytes = kBundleSize; }, 200, ""},
        Outcome{"ReplyOverMaxBytes",
                {},
                "/bundle.zip",
                [](HttpRequest& r) { r.maxBytes = kBundleSize - 1; },
                0,
                "larger than"},
        Outcome{"SelfSignedWithoutItsCa", {}, "/", [](HttpRequest& r) { r.caFile.clear(); }, 0, "certificate"},
        Outcome{"MissingCaFile", {}, "/", [](HttpRequest& r) { r.caFile = "/nonexistent/ca.pem"; }, 0, ""},
        Outcome{"DroppedConnection", faults([](auto& o) { o.dropConnections = 1; }), "/", nullptr, 0, ""},
        Outcome{"SilentServerPastTheStallTimeout", faults([](auto& o) { o.delay = 3s; }), "/",
                [](HttpRequest& r) { r.stallTimeoutMs = 300; }, 0, "no data for 300 ms"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlClientTest, ConnectionThatNeverHandshakesFailsAtTheConnectTimeout) {
    // A listening socket that is never accepted: TCP connects, TLS never answers.
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The kernel completes TCP connections for a listening socket by itself, so no accept is
    // needed for the client to get as far as its TLS hello.
    ASSERT_EQ(listen(sock, 4), 0);
    socklen_t len = sizeof addr;
    // The bind used port 0; this reads back the port the system chose, in network byte order.
    getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);

    HttpRequest r;
    r.url = "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    // The two limits lie far apart so that the elapsed time tells which one ended the request: 300
    // ms passes the 3 s check below, 20 s could not.
    r.connectTimeoutMs = 300;
    r.stallTimeoutMs = 20000;
    const auto start = std::chrono::steady_clock::now();
    auto d = client_.get(r);
    // EXPECT rather than ASSERT, so that the socket is closed even when the wait fails.
    EXPECT_TRUE(pollToEnd(*d));
    close(sock);
    EXPECT_EQ(d->state(), HttpDownload::State::Failed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(d->error().find("no data"), std::string::npos)
        << "the connect limit, not the stall limit: " << d->error();
}

TEST_F(CurlClientTest, OnlyWebAddressesAreFetchedAndRefusalsComeAsEvents) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/"}) {
        HttpRequest r;
        r.url = url;
        auto d = client_.get(r);
        Record rec(*d);
        EXPECT_TRUE(rec.events.empty()) << url << ": nothing before the listeners could see it";
        // A single poll must deliver the refusal, since no network is involved.
        client_.poll();
        EXPECT_EQ(rec.events, std::vector<std::string>{"ioError"}) << url;
        EXPECT_EQ(d->error(), "only http and https addresses are fetched");
    }
}

// A redirect is followed unless the request says no; then it is the reply.
TEST_F(CurlClientTest, RedirectsAreFollowedOnlyWhenTheRequestAllowsThem) {
    httplib::Server plain;
    // set_redirect answers 302 by default, the status expected below when the redirect is not
    // followed.
    plain.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/target"); });
    plain.Get("/target",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("here", "text/plain"); });
    plain.set_keep_alive_max_count(1);  // no connection held open to wait for at the end
    const int port = plain.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until the server is stopped, hence the thread. The port is already
    // bound, and the loop that follows waits until the server runs.
    std::thread serving([&] { plain.listen_after_bind(); });
    while (!plain.is_running()) std::this_thread::sleep_for(1ms);
    for (bool follow : {true, false}) {
        HttpRequest r;
        r.url = "http://127.0.0.1:" + std::to_string(port) + "/moved";
        r.followRedirects = follow;
        auto d = client_.get(r);
        ASSERT_TRUE(pollToEnd(*d));
        EXPECT_EQ(d->state(), HttpDownload::State::Done);
        EXPECT_EQ(d->status(), follow ? 200 : 302);
        EXPECT_EQ(d->body(), follow ? "here" : "");
    }
    // stop() makes the blocked listen call return; joining first would wait forever.
    plain.stop();
    serving.join();
}

TEST_F(CurlClientTest, CancelledRequestDispatchesNothingMoreWhileOthersGoOn) {
    ServiceOptions slow;
    // Holds both replies back, so the cancel below hits a request that is still waiting.
    slow.delay = 300ms;
    serve(slow);
    auto cancelled = client_.get(request("/bundle.zip"));
    auto kept = client_.get(request("/bundle.zip"));
    Record cancelledRec(*cancelled), keptRec(*kept);
    client_.poll();
    cancelled->cancel();
    // The count drops at the cancel itself, without another poll.
    EXPECT_EQ(client_.inFlight(), 1u);

    ASSERT_TRUE(pollToEnd(*kept));
    EXPECT_EQ(kept->state(), HttpDownload::State::Done);
    // The condition never holds, so this polls for the full 100 ms to give a stray event of the
    // cancelled request time to show.
    pollUntil([] { return false; }, 100ms);
    EXPECT_TRUE(cancelledRec.events.empty());
    EXPECT_EQ(cancelled->state(), HttpDownload::State::Cancelled);
    cancelled->cancel();  // again: nothing
    EXPECT_EQ(client_.inFlight(), 0u);
}

TEST_F(CurlClientTest, ListenersMayStartAndCancelRequestsDuringThePoll) {
    ServiceOptions slow;
    slow.delay = 200ms;
    serve(slow);
    auto first = client_.get(request("/"));
    auto victim = client_.get(request("/bundle.zip"));
    Record victimRec(*victim);
    std::shared_ptr<HttpDownload> follow;
    // Calls back into the client while its poll is still dispatching: one request is added and
    // another removed from inside a listener.
    Connection c = first->addEventListener(Event::COMPLETE, [&](Event&) {
        follow = client_.get(request("/"));
        victim->cancel();
    });
    // Covers the other order: if bundle data comes before the first request completes, the victim
    // is cancelled from its own progress event, and the later cancel is a repeat.
    Connection p = victim->addEventListener(HttpDownload::PROGRESS, [&](Event&) { victim->cancel(); });

    // follow stays null until the first request completes, so it is tested before its state is
    // read.
    ASSERT_TRUE(pollUntil([&] { return follow && follow->state() != HttpDownload::State::Pending; }));
    EXPECT_EQ(first->state(), HttpDownload::State::Done);
    EXPECT_EQ(follow->state(), HttpDownload::State::Done);
    EXPECT_EQ(victim->state(), HttpDownload::State::Cancelled);
    EXPECT_LE(victimRec.events.size(), 1u) << "at most the progress report that cancelled it";
}

TEST_F(CurlClientTest, DestroyingTheClientLeavesHandlesSafe) {
    ServiceOptions slow;
    slow.delay = 200ms;
    serve(slow);
    // A client of the test's own, so that it can be destroyed while its request waits on the 200
    // ms delay and the handle lives on.
    auto client = std::make_unique<CurlHttpClient>();
    auto d = client->get(request("/"));
    client->poll();
    client.reset();
    d->cancel();
    EXPECT_EQ(d->state(), HttpDownload::State::Cancelled);
}

}  // namespace
}  // namespace cz
