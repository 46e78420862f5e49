// The whole online chain over real HTTPS on loopback: the content service in
// this process on a free port with a test certificate, the hosts' libcurl
// client, and the runtime on its virtual clock with the client polled every
// frame (a frame a millisecond of wall time), so the 10 s retries pass quickly.
// Then the whole game on it, taken through the parent gate by its taps.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "content_server.hpp"
#include "engine/net/curl/CurlHttpClient.h"
#include "services/AirHuawei.h"
#include "services/ParentCheck.h"
#include "tests/support/GameRun.h"
#include "tests/support/ParentArea.h"
#include "tests/support/ServicesRun.h"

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

// The content service on loopback with its test certificate, and the hosts'
// client that reaches it. A run on them is a member of a derived fixture, so
// that its downloads end before the client and the service.
struct LoopbackService {
    explicit LoopbackService(cupzoo::content::ServiceOptions faults) : server(settings(std::move(faults)), discard) {}

    PlatformInfo platform(const char* caFile) const {
        PlatformInfo p = testPlatform();
        p.service = "https://127.0.0.1:" + std::to_string(server.port());
        p.caFile = caFile;
        return p;
    }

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
    static bool until(Runtime& rt, const std::function<bool()>& done, std::chrono::milliseconds wall = 20s) {
        auto end = std::chrono::steady_clock::now() + wall;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            rt.step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::ostream discard{nullptr};
    cupzoo::content::ContentServer server;
    NotingClient client;
};

// The online services on their own, started as the shell starts them.
struct OnlineChain : LoopbackService {
    explicit OnlineChain(cupzoo::content::ServiceOptions faults = {}, const char* caFile = CUPZOO_TEST_CERT)
        : LoopbackService(std::move(faults)), run(std::make_unique<ServicesRun>(1080, 1920, platform(caFile))) {
        run->rt->setHttpClient(&client);
        counting = run->overlay()->addEventListener(NetworkMonitor::NETWORK_OK, [this](Event&) { ++networkOk; });
        run->start();
    }

    bool until(const std::function<bool()>& done) { return LoopbackService::until(*run->rt, done); }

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

// The whole game as the hosts run it on an Android device (or another, by its
// manufacturer), against the service with the given faults: the shell and the
// services installed, the root `Main` started, the market bridge's diagnostic
// lines kept.
struct OnlineGame : LoopbackService {
    explicit OnlineGame(cupzoo::content::ServiceOptions faults = {}, const char* manufacturer = "Android")
        : LoopbackService(std::move(faults)) {
        run->rt->platform() = platform(CUPZOO_TEST_CERT);
        run->rt->platform().manufacturer = manufacturer;
        run->rt->setHttpClient(&client);
        installServices(*run->rt);
        AirHuawei::getInstance().setLog(&marketLog);
    }

    std::shared_ptr<DisplayObject> overlayPart(const std::string& path) const {
        return onRoot("externalRes.networkMonitor." + path);
    }
    // Whether the overlay shows that view now (false before the overlay is made).
    bool overlayShows(const std::string& view) const {
        auto found = findPart(run->root, "externalRes.networkMonitor." + view);
        return found && found->visible();
    }
    // The splash skipped by a press, as a child skips it, and the title reached.
    bool toTitleNow() {
        run->tap(*onRoot("game.loading"));
        return until([this] { return run->game().currentLabel() == "start"; });
    }
    bool until(const std::function<bool()>& done) { return LoopbackService::until(*run->rt, done); }
    using LoopbackService::until;

    // Started and run until the bundle is in and the title shows the bar's items.
    ::testing::AssertionResult toTitle() {
        if (auto started = run->start(); !started) return started;
        bool titled = until(*run->rt, [this] {
            return ExternalResManager::getInstance().isResReady && run->game().currentLabel() == "start";
        });
        if (!titled)
            return ::testing::AssertionFailure()
                   << "no title with the bundle in after " << client.urls.size() << " requests";
        run->frames(30);  // the items pop in
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<DisplayObject> onRoot(const std::string& path) const { return at(run->root, path); }
    std::shared_ptr<DisplayObject> gate() const { return onRoot("externalRes.parentCheck"); }

    // The question as shown: both numbers and the five options.
    std::vector<std::string> question() const {
        auto view = gate();
        std::vector<std::string> shown{textOf(view, "content.inputView.add1"), textOf(view, "content.inputView.add2")};
        for (int i = 1; i <= ParentCheck::OPTIONS; ++i)
            shown.push_back(textOf(view, "content.option" + std::to_string(i) + ".numTxt"));
        return shown;
    }
    // Waits for the answers to wake, works out the sum shown and taps the
    // option showing it, or one that does not.
    void answer(bool right) {
        run->ms(ParentCheck::getInstance().rest() * 1000 + 50);
        auto shown = question();
        std::string sum = std::to_string(std::stoi(shown[0]) + std::stoi(shown[1]));
        for (int i = 1; i <= ParentCheck::OPTIONS; ++i) {
            if ((shown[size_t(i) + 1] == sum) != right) continue;
            run->tap(*at(gate(), "content.option" + std::to_string(i)));
            return;
        }
        ADD_FAILURE() << "no option to answer " << sum << (right ? " with" : " without");
    }

    // A finger drawn up the screen by `dy` stage pixels over a few frames.
    void swipeUp(double x, double y, double dy) {
        Stage& stage = run->rt->stage();
        stage.pointerDown(x, y);
        run->frames(1);
        for (int i = 1; i <= 4; ++i) {
            stage.pointerMove(x, y - dy * i / 4);
            run->frames(1);
        }
        stage.pointerUp(x, y - dy);
    }

    const std::vector<std::string>& opened() const { return linksOpened(*run->rt); }

    std::unique_ptr<GameRun> run = std::make_unique<GameRun>();
    std::ostringstream marketLog;
};

TEST(OnlineGame, TheParentButtonLeadsThroughTheGateToTheParentCentersLinks) {
    OnlineGame g;
    ASSERT_TRUE(g.toTitle());
    auto center = g.onRoot("externalRes.parentCenter");
    g.run->tap(*g.onRoot("crossPromo.btnParent"));
    ASSERT_TRUE(g.gate()->visible());
    g.answer(true);
    g.run->ms(900);
    EXPECT_FALSE(center->visible()) << "the gate waits a second";
    g.run->ms(200);
    EXPECT_FALSE(g.gate()->visible());
    ASSERT_TRUE(center->visible());

    auto addresses = nlohmann::json::parse(contentConfig())["parentMessage"];
    std::vector<std::string> expected;
    auto tapLink = [&](const char* button) {
        auto shown = at(center, std::string("content.contentView.") + button);
        Rect b = shown->stageBounds();
        ASSERT_LE(b.y + b.height, g.run->rt->stage().stageHeight()) << button << " is off the screen";
        g.run->tap(*shown);
        expected.push_back(addresses[button].get<std::string>());
        EXPECT_EQ(g.opened(), expected) << button;
    };
    tapLink("btnPrivacy");
    // The others stay below the screen's edge until a swipe on the message above the buttons pushes the page up.
    g.swipeUp(540, 1000, 500);
    g.run->ms(500);
    EXPECT_EQ(g.opened().size(), expected.size()) << "a swipe opens nothing";
    for (const char* button : {"btnTerms", "btnFeedback", "btnWebsite"}) tapLink(button);
    EXPECT_EQ(g.marketLog.str(), "") << "not a store link";
}

TEST(OnlineGame, APromotionItemReachesTheStoreThroughTheMarketBridgeOnlyPastTheGate) {
    OnlineGame g;
    ASSERT_TRUE(g.toTitle());
    auto config = nlohmann::json::parse(contentConfig());
    // The first page of items is the list's head: the third item shows the third thumb.
    std::string link = config["info"][config["thumbs"][2]["id"].get<std::string>()]["link"];

    g.run->tap(*g.onRoot("crossPromo.cpItemsLayer.c2"));
    ASSERT_TRUE(g.gate()->visible());
    g.run->ms(1500);
    EXPECT_TRUE(g.opened().empty());

    auto first = g.question();
    g.answer(false);
    g.run->ms(1500);
    EXPECT_FALSE(g.gate()->visible()) << "a wrong answer ends the attempt";
    EXPECT_TRUE(g.opened().empty());
    g.run->tap(*g.onRoot("crossPromo.cpItemsLayer.c2"));
    ASSERT_TRUE(g.gate()->visible());
    EXPECT_NE(g.question(), first) << "a new question";

    g.answer(true);
    g.run->ms(1100);
    EXPECT_FALSE(g.gate()->visible());
    EXPECT_EQ(g.opened(), std::vector<std::string>{link});
    EXPECT_EQ(g.marketLog.str(), "[AirHuawei] gotoMarket " + link + "\n");
}

// The service answers the bundle with 500 once: the overlay, opened by the
// parent button, waits instead of showing the error page's bytes as a finished
// download, and shows the progress again when the retry runs.
TEST(OnlineGame, AFailedBundleLeavesTheOverlayWaitingUntilTheRetry) {
    cupzoo::content::ServiceOptions faults;
    faults.failBundle = 1;
    OnlineGame g(faults);
    ASSERT_TRUE(g.run->start());
    ASSERT_TRUE(g.until([&] { return g.client.count("/bundle.zip") == 1 && g.overlayShows("waitView"); }));
    ASSERT_TRUE(g.toTitleNow());
    ASSERT_EQ(g.client.count("/bundle.zip"), 1u) << "the retry is 10 s away";
    g.run->tap(*g.onRoot("crossPromo.btnParent"));
    EXPECT_TRUE(g.onRoot("externalRes.networkMonitor")->visible());
    g.run->ms(ExternalResManager::RETRY_MS / 2);
    EXPECT_TRUE(g.overlayPart("waitView")->visible());
    EXPECT_FALSE(g.overlayPart("loadingProgressView")->visible());
    ASSERT_TRUE(g.until([&] { return ExternalResManager::getInstance().isResReady; }));
    EXPECT_EQ(g.client.count("/bundle.zip"), 2u);
    EXPECT_FALSE(g.onRoot("externalRes.networkMonitor")->visible()) << "the bundle closes the overlay";
}

// A configuration that is not JSON: the service error with its words, not the
// network hint, and its retry asks the service again.
TEST(OnlineGame, AnUnusableConfigurationShowsTheServiceErrorAndItsRetryAsksAgain) {
    cupzoo::content::ServiceOptions faults;
    faults.invalidJson = true;
    OnlineGame g(faults);
    ASSERT_TRUE(g.run->start());
    ASSERT_TRUE(g.until([&] { return g.overlayShows("errorView"); }));
    EXPECT_EQ(g.client.count("/appinfo/getinfo/"), 1u);
    ASSERT_TRUE(g.toTitleNow());
    g.run->tap(*g.onRoot("crossPromo.btnParent"));
    EXPECT_TRUE(g.onRoot("externalRes.networkMonitor")->visible());
    EXPECT_FALSE(g.overlayPart("hintView")->visible());
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(g.overlayPart("errorView.errorTxt"))->currentFrame(), 1)
        << "the words in English";

    g.run->tap(*g.overlayPart("errorView.retryBtn"));
    EXPECT_TRUE(g.overlayPart("waitView")->visible());
    ASSERT_TRUE(g.until([&] { return g.overlayShows("errorView"); }));
    EXPECT_EQ(g.client.count("/appinfo/getinfo/"), 2u);
    EXPECT_FALSE(ExternalResManager::getInstance().isResReady);
}

// A desktop has no store bridge: past the gate, a promotion item opens its
// store's web page through the link opener.
TEST(OnlineGame, WithoutAStoreBridgeAPromotionItemOpensItsStoresWebPage) {
    OnlineGame g({}, "Desktop");
    ASSERT_TRUE(g.toTitle());
    auto config = nlohmann::json::parse(contentConfig());
    std::string link = config["info"][config["thumbs"][1]["id"].get<std::string>()]["link"];
    const std::string market = "market://details?id=";
    ASSERT_TRUE(link.starts_with(market)) << link;

    g.run->tap(*g.onRoot("crossPromo.cpItemsLayer.c1"));
    g.answer(true);
    g.run->ms(1100);
    EXPECT_EQ(g.opened(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + link.substr(market.size())});
    EXPECT_EQ(g.marketLog.str(), "");
}

}  // namespace
}  // namespace cz::test
