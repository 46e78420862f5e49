// What one client can do to the service, over loopback: ranges, bodies and
// headers beyond the limits are refused before they cost anything, a request
// that trickles in is cut off at its deadline, and slow or greedy clients hold
// only their own share of the workers, so everybody else is still answered.
// Clients come from their own 127.x addresses; every loop and wait is bounded.
#include "service_fixture.hpp"
#include "tls_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace cupzoo::content::test {
namespace {

using namespace std::chrono_literals;

std::string ranges(int count) {
    std::string header = "bytes=";
    for (int i = 0; i < count; ++i) header += i ? ",0-" : "0-";
    return header;
}

TEST(ServerLimits, OneRangeIsServedMoreAreRefused) {
    const RunningService service;
    const std::string bundle = readFile(builtContent().bundleFile);
    const auto tail = service.get("/bundle.zip", "127.0.0.1", {{"Range", "bytes=100-"}});
    ASSERT_TRUE(tail) << httplib::to_string(tail.error());
    EXPECT_EQ(tail->status, 206);
    EXPECT_EQ(tail->body, bundle.substr(100));

    // 2000 ranges in a 4 KB request once asked for 2000 copies of the bundle.
    for (int count : {2, 2000}) {
        const auto many = service.get("/bundle.zip", "127.0.0.1", {{"Range", ranges(count)}});
        ASSERT_TRUE(many) << httplib::to_string(many.error());
        EXPECT_EQ(many->status, 416);
        EXPECT_EQ(many->body, "too many ranges\n");
    }
}

TEST(ServerLimits, ARequestWithABodyIsRefusedUnread) {
    const RunningService service;
    TlsClient client(service.port());
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 300000000\r\n\r\n"));
    ASSERT_TRUE(client.closedWithin(500ms)) << "the service waits for the body";
    EXPECT_EQ(client.received.substr(0, 12), "HTTP/1.1 413");
}

TEST(ServerLimits, HeadersPastTheirSizeCutTheConnection) {
    ServerLimits limits;
    limits.maxRequestBytes = 16 * 1024;
    const RunningService service(builtContent(), limits);
    TlsClient client(service.port());
    ASSERT_TRUE(client.send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    const std::string line = "X-Pad: " + std::string(1000, 'a') + "\r\n";
    std::size_t sent = 0;
    while (sent < 1024 * 1024 && client.send(line)) {
        sent += line.size();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_LT(sent, 256u * 1024) << "the service read on";
    EXPECT_TRUE(client.closedWithin(2s));
    EXPECT_EQ(client.received, "");
}

TEST(ServerLimits, ARequestThatTricklesInIsCutAtItsDeadline) {
    ServerLimits limits;
    limits.requestDeadline = 300ms;
    const RunningService service(builtContent(), limits);
    TlsClient client(service.port());
    ASSERT_TRUE(client.send("GET / HTTP/1.1\r\n"));
    // A byte every 50 ms would keep a read time-out waiting for ever.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 3s && client.send("X")) std::this_thread::sleep_for(50ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(client.closedWithin(1s));
    EXPECT_EQ(client.received, "");

    // The next connection starts its own deadline and is answered.
    EXPECT_EQ(service.get("/")->status, 200);
}

// Sixteen clients that open connections and send nothing once took every
// worker. Now one address holds at most its share of them; others are answered
// at once.
TEST(ServerLimits, SlowClientsHoldOnlyTheirOwnShareOfTheWorkers) {
    ServerLimits limits;
    limits.workers = 6;
    limits.connectionsPerClient = 3;
    const RunningService service(builtContent(), limits);
    std::vector<std::unique_ptr<TlsClient>> slow;
    int taken = 0;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<TlsClient>(service.port(), "127.0.0.2"));
        if (slow.back()->connected() && slow.back()->send("GET / HTTP/1.1\r\n")) ++taken;
    }
    EXPECT_EQ(taken, 3);

    const auto start = std::chrono::steady_clock::now();
    const auto reply = service.get("/");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);

    // A connection that ends gives its client the place back.
    slow.clear();
    bool again = false;
    for (int attempt = 0; attempt < 50 && !again; ++attempt) {
        std::vector<std::unique_ptr<TlsClient>> next;
        for (int i = 0; i < 3; ++i) next.push_back(std::make_unique<TlsClient>(service.port(), "127.0.0.2"));
        again = next.back()->connected();
        if (!again) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(again);
}

}  // namespace
}  // namespace cupzoo::content::test
