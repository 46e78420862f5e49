// The whole online chain over real HTTPS on loopback: the content service in
// this process on a free port with a test certificate, the hosts' libcurl
// client, and the runtime on its virtual clock with the client polled every
// frame (a frame a millisecond of wall time), so the 10 s retries pass quickly.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ServicesRun.h"
#include "content_server.hpp"
#include "engine/net/curl/CurlHttpClient.h"

namespace cz::test {
namespace {

using namespace std::chrono_literals;

// Forwards to the hosts' client and notes every address asked for.
struct NotingClient : HttpClient {
    std::shared_ptr<HttpDownload> get(const HttpRequest& request) override {
        urls.push_back(request.url);
        return inner->get(request);
    }
    void poll() override { inner->poll(); }
    size_t count(const std::string& path) const {
        size_t n = 0;
        for (auto& u : urls) n += u.find(path) != std::string::npos;
        return n;
    }
    std::unique_ptr<HttpClient> inner = makeHttpClient();
    std::vector<std::string> urls;
};

struct OnlineChain {
    explicit OnlineChain(cupzoo::content::ServiceOptions faults = {}, const char* caFile = CUPZOO_TEST_CERT)
        : server(settings(std::move(faults)), discard) {
        PlatformInfo platform = testPlatform();
        platform.service = "https://127.0.0.1:" + std::to_string(server.port());
        platform.caFile = caFile;
        run = std::make_unique<ServicesRun>(1080, 1920, platform);
        run->rt->setHttpClient(&client);
        counting = run->overlay()->addEventListener(NetworkMonitor::NETWORK_OK, [this](Event&) { ++networkOk; });
        run->start();
    }
    ~OnlineChain() { run.reset(); }  // the game's downloads end before the client and the service

    static cupzoo::content::ServerSettings settings(cupzoo::content::ServiceOptions faults) {
        cupzoo::content::ServerSettings s;
        s.port = 0;
        s.certFile = CUPZOO_TEST_CERT;
        s.keyFile = CUPZOO_TEST_KEY;
        faults.configFile = std::filesystem::path(CUPZOO_CONTENT_DIR) / "config.json";
        faults.bundleFile = std::filesystem::path(CUPZOO_CONTENT_DIR) / "bundle.zip";
        s.service = std::move(faults);
        return s;
    }

    // Frames until `done`, or false after `wall` of real time.
    bool until(const std::function<bool()>& done, std::chrono::milliseconds wall = 20s) {
        auto end = std::chrono::steady_clock::now() + wall;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            run->rt->step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::ostream discard{nullptr};
    cupzoo::content::ContentServer server;
    NotingClient client;
    std::unique_ptr<ServicesRun> run;
    int networkOk = 0;
    Connection counting;
};

TEST(OnlineChain, ReachesTheServiceAndShowsFivePromotionItems) {
    OnlineChain chain;
    ExternalResManager& m = chain.run->manager();
    ASSERT_TRUE(chain.until([&] { return m.isResReady; })) << "requests: " << chain.client.urls.size();
    EXPECT_EQ(chain.networkOk, 1);
    EXPECT_EQ(chain.client.count("/appinfo/getinfo/"), 1u);
    EXPECT_EQ(chain.client.count("/bundle.zip"), 1u);
    EXPECT_EQ(chain.run->bar()->cpItemsLayer()->numChildren(), 5);
    EXPECT_FALSE(chain.run->overlay()->visible());
}

TEST(OnlineChain, TwoFailedConfigurationRequestsAreRetriedUntilOneSucceeds) {
    cupzoo::content::ServiceOptions faults;
    faults.failConfig = 2;
    OnlineChain chain(faults);
    ExternalResManager& m = chain.run->manager();
    ASSERT_TRUE(chain.until([&] { return m.isResReady; }));
    EXPECT_EQ(chain.client.count("/appinfo/getinfo/"), 3u);
    EXPECT_EQ(chain.client.count("/bundle.zip"), 1u);
    EXPECT_GE(chain.run->rt->clock().now(), 2 * ExternalResManager::RETRY_MS);
}

TEST(OnlineChain, AnUntrustedCertificateKeepsTheOverlayAtItsHint) {
    OnlineChain chain({}, CUPZOO_OTHER_CERT);
    chain.run->overlay()->show();
    auto hint = part(chain.run->overlay(), "hintView");
    ASSERT_TRUE(chain.until([&] { return hint->visible(); }));
    // Two more probes' worth of time: still nothing but probes.
    double until = chain.run->rt->clock().now() + 2 * NetworkMonitor::PROBE_INTERVAL_MS + 500;
    ASSERT_TRUE(chain.until([&] { return chain.run->rt->clock().now() >= until; }));
    EXPECT_TRUE(hint->visible());
    EXPECT_EQ(chain.networkOk, 0);
    EXPECT_EQ(chain.client.count("/appinfo/getinfo/"), 0u);
    EXPECT_GE(chain.client.urls.size(), 2u);
    EXPECT_FALSE(chain.run->manager().isResReady);
}

}  // namespace
}  // namespace cz::test
