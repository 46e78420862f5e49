// The resource manager's online chain on a virtual clock: the configuration
// request, retries every 10 s, the bundle, and replies it cannot use.
#include <gtest/gtest.h>

#include <regex>

#include "services/ParentCheck.h"
#include "tests/support/ServicesRun.h"

namespace cz::test {
namespace {

// "_cache" and everything before it of a configuration request.
std::pair<std::string, std::string> splitCache(const std::string& url) {
    auto at = url.find("&_cache=");
    return {url.substr(0, at), at == std::string::npos ? "" : url.substr(at + 8)};
}

TEST(ResManagerRequest, FillsTheTemplateAndANewCacheValueForEveryAttempt) {
    struct Case {
        const char* appId;
        const char* orientation;
        const char* sent;
    };
    for (auto c :
         {Case{"air.com.brindle.cupzoo", "portrait",
               "https://svc.test/appinfo/getinfo/?version=2&orien=portrait&app_id=com.brindle.cupzoo&platform=huawei"},
          Case{"com.brindle.cupzoo", "",
               "https://svc.test/appinfo/getinfo/?version=2&orien=&app_id=com.brindle.cupzoo&platform=huawei"}}) {
        PlatformInfo platform = testPlatform();
        platform.appId = c.appId;
        platform.orientation = c.orientation;
        platform.service = kService + "/";  // a trailing slash on the setting makes no double slash
        ServicesRun run(1080, 1920, platform);
        ASSERT_TRUE(run.loaded) << run.rt->library().errorText();
        run.start();
        run.http.reply(kService + "/", FakeHttpClient::ok("ok"));
        run.http.reply(kConfigPrefix, FakeHttpClient::failure());
        run.http.reply(kConfigPrefix, FakeHttpClient::ok("{}", 500));
        run.frames(5);
        run.ms(2 * ExternalResManager::RETRY_MS + 100);
        auto sent = run.requestsTo(kConfigPrefix);
        ASSERT_EQ(sent.size(), 3u);
        std::set<std::string> caches;
        for (auto& url : sent) {
            auto [fixed, cache] = splitCache(url);
            EXPECT_EQ(fixed, c.sent);
            EXPECT_TRUE(std::regex_match(cache, std::regex("0(\\.[0-9]+)?"))) << cache;
            caches.insert(cache);
        }
        EXPECT_EQ(caches.size(), 3u) << "a retry needs a fresh _cache";
    }
}

TEST(ResManagerChain, NothingIsRequestedBeforeTheOverlayReachesTheService) {
    ServicesRun run;
    run.start();
    run.http.reply(kService + "/", FakeHttpClient::failure());
    run.ms(3 * ExternalResManager::RETRY_MS);
    EXPECT_TRUE(run.requestsTo(kConfigPrefix).empty());
    EXPECT_EQ(run.manager().loadStep(), 1);
}

TEST(ResManagerChain, RetriesTheConfigurationEvery10sThenFetchesTheBundle) {
    ServicesRun run;
    run.start();
    run.http.reply(kService + "/", FakeHttpClient::ok("ok"));
    run.http.reply(kConfigPrefix, FakeHttpClient::failure());
    run.http.reply(kConfigPrefix, FakeHttpClient::ok("busy", 503));
    run.http.reply(kConfigPrefix, FakeHttpClient::ok(contentConfig()));
    run.http.reply(kBundlePrefix, FakeHttpClient::ok(contentBundle()));
    run.frames(3);
    ASSERT_EQ(run.requestsTo(kConfigPrefix).size(), 1u);
    run.ms(ExternalResManager::RETRY_MS - 200);
    EXPECT_EQ(run.requestsTo(kConfigPrefix).size(), 1u) << "no retry before 10 s";
    run.ms(400);
    EXPECT_EQ(run.requestsTo(kConfigPrefix).size(), 2u);
    EXPECT_EQ(run.manager().loadStep(), 1);
    run.ms(ExternalResManager::RETRY_MS + 200);
    EXPECT_EQ(run.requestsTo(kConfigPrefix).size(), 3u);
    ASSERT_TRUE(run.ready());
    EXPECT_EQ(run.manager().loadStep(), 2);
    EXPECT_EQ(run.requestsTo(kBundlePrefix).size(), 1u);
    EXPECT_FALSE(run.manager().busy());
}

TEST(ResManagerChain, AFailedOrBrokenBundleIsFetchedAgainNotTheConfiguration) {
    ServicesRun run;
    run.start();
    run.http.reply(kService + "/", FakeHttpClient::ok("ok"));
    run.http.reply(kConfigPrefix, FakeHttpClient::ok(contentConfig()));
    run.http.reply(kBundlePrefix, FakeHttpClient::failure());
    run.http.reply(kBundlePrefix, FakeHttpClient::ok(contentBundle().substr(0, contentBundle().size() / 2)));
    run.http.reply(kBundlePrefix, FakeHttpClient::ok(contentBundle()));
    ASSERT_TRUE(run.ready());
    EXPECT_EQ(run.requestsTo(kConfigPrefix).size(), 1u);
    EXPECT_EQ(run.requestsTo(kBundlePrefix).size(), 3u);
    EXPECT_NEAR(run.rt->clock().now(), 2 * ExternalResManager::RETRY_MS, 500);
}

TEST(ResManagerChain, ReadyHandsOutTheReplyAndLaysOutTheParentArea) {
    ServicesRun run;
    run.start();
    run.serveAll();
    ASSERT_TRUE(run.ready());
    auto& m = run.manager();
    EXPECT_EQ(m.getCoversConfig().size(), 3u);
    EXPECT_EQ(m.getAppsConfig().size(), 6u);
    EXPECT_EQ(m.getParentMessageConfig().size(), 4u);
    EXPECT_EQ(m.getRateURL(), "market://details?id=com.example.cupzoo");
    EXPECT_TRUE(m.getMovieSetting().is_object());
    EXPECT_EQ(m.getMoviesConfig().size(), 2u);
    ASSERT_TRUE(m.resMc());
    // The panels stand hidden above the overlay, in the manager's own layer on top of the root.
    auto layer = m.content();
    EXPECT_EQ(run.root->getChildIndex(layer.get()), run.root->numChildren() - 1);
    ASSERT_EQ(layer->numChildren(), 4);
    EXPECT_EQ(layer->getChildAt(0), run.overlay());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(layer->getChildAt(i)->visible());
    EXPECT_FALSE(run.overlay()->visible());
}

// A service that takes 6 s over every reply (a slow link, a busy server) is
// slow, not gone: the probe waits as long as the downloads do, so the game goes
// online on the first attempt of each request.
TEST(ResManagerChain, ASlowServiceIsReachedAndServesTheGame) {
    ServicesRun run;
    run.start();
    run.http.reply(kService + "/", FakeHttpClient::ok("ok").afterMs(6000));
    run.http.reply(kConfigPrefix, FakeHttpClient::ok(contentConfig()).afterMs(6000));
    run.http.reply(kBundlePrefix, FakeHttpClient::ok(contentBundle()).afterMs(6000));
    ASSERT_TRUE(run.ready()) << run.http.urls().size() << " requests";
    EXPECT_EQ(run.http.urls().size(), 3u);
    EXPECT_GE(run.rt->clock().now(), 18000);
}

// A reply that is not JSON, names no bundle, or a bundle over plain HTTP or
// from another host, is not asked for again by itself: nothing pending, never
// ready, and the overlay shows the service error (not the network hint, not a
// progress bar that never moves). Its retry asks the service again.
TEST(ResManagerChain, AnUnusableReplyShowsTheServiceErrorWhoseRetryAsksAgain) {
    for (const char* reply : {R"({"thumbs": [], "resURL": "https://content.exa)", R"({"thumbs": []})", "<html>",
                              R"({"resURL": "http://svc.test/cupzoo/bundle.zip"})",
                              R"({"resURL": "https://elsewhere.example/cupzoo/bundle.zip"})",
                              R"({"resURL": "https://svc.test@elsewhere.example/bundle.zip"})"}) {
        SCOPED_TRACE(reply);
        ServicesRun run;
        run.start();
        run.http.reply(kService + "/", FakeHttpClient::ok("ok"));
        run.http.reply(kConfigPrefix, FakeHttpClient::ok(reply));
        ASSERT_TRUE(run.until([&] { return run.manager().loadStep() == 2; }));
        run.ms(5 * ExternalResManager::RETRY_MS);
        EXPECT_EQ(run.http.urls().size(), 2u);  // the probe and the one request
        EXPECT_FALSE(run.manager().busy());
        EXPECT_FALSE(run.manager().isResReady);
        EXPECT_EQ(run.bar()->cpItemsLayer()->numChildren(), 0);

        run.tap(*part(run.bar(), "btnParent"));
        EXPECT_TRUE(run.overlay()->visible());
        EXPECT_TRUE(part(run.overlay(), "errorView")->visible());
        for (const char* other : {"hintView", "loadingProgressView", "waitView"})
            EXPECT_FALSE(part(run.overlay(), other)->visible()) << other;

        run.http.reply(kConfigPrefix, FakeHttpClient::ok(contentConfig()));
        run.http.reply(kBundlePrefix, FakeHttpClient::ok(contentBundle()));
        run.tap(*part(run.overlay(), "errorView.retryBtn"));
        EXPECT_TRUE(part(run.overlay(), "waitView")->visible());
        ASSERT_TRUE(run.ready());
        EXPECT_EQ(run.requestsTo(kConfigPrefix).size(), 2u);
        EXPECT_FALSE(run.overlay()->visible());
    }
}

// A download that fails shows no figures of its own: the error page's bytes
// never read as a finished download, and the overlay waits for the retry.
TEST(ResManagerChain, AFailedDownloadReturnsTheOverlayToItsWaitViewUntilTheRetry) {
    ServicesRun run;
    run.start();
    run.http.reply(kService + "/", FakeHttpClient::ok("ok"));
    run.http.reply(kConfigPrefix, FakeHttpClient::ok(contentConfig()));
    run.http.reply(kBundlePrefix, FakeHttpClient::ok("<h1>Internal Server Error</h1>", 500));
    run.http.reply(kBundlePrefix, FakeHttpClient::ok(contentBundle()).inSteps(4));
    run.manager().showParentCenter();
    ASSERT_TRUE(run.until(
        [&] { return run.requestsTo(kBundlePrefix).size() == 1 && part(run.overlay(), "waitView")->visible(); }));
    run.ms(ExternalResManager::RETRY_MS / 2);
    EXPECT_TRUE(part(run.overlay(), "waitView")->visible());
    EXPECT_FALSE(part(run.overlay(), "loadingProgressView")->visible());
    ASSERT_TRUE(run.until([&] { return part(run.overlay(), "loadingProgressView")->visible(); }));
    EXPECT_EQ(run.requestsTo(kBundlePrefix).size(), 2u) << "the retry reports again";
    ASSERT_TRUE(run.ready());
}

TEST(ResManagerChain, AReplyWithoutPromotionEntriesStillOpensTheParentArea) {
    auto config = nlohmann::json::parse(contentConfig());
    config.erase("thumbs");
    config["info"] = "wrong";
    ServicesRun run;
    run.start();
    run.serveAll(config.dump());
    ASSERT_TRUE(run.ready());
    EXPECT_EQ(run.bar()->cpItemsLayer()->numChildren(), 0);
    run.tap(*part(run.bar(), "btnParent"));
    EXPECT_TRUE(ParentCheck::getInstance().view()->visible());
}

TEST(ResManagerEntry, TooEarlyShowsTheOverlayAndIsNotRemembered) {
    ServicesRun run;
    run.start();
    run.serveAll();
    run.manager().showParentCenter();
    EXPECT_TRUE(run.overlay()->visible());
    ASSERT_TRUE(run.ready());
    EXPECT_FALSE(run.overlay()->visible()) << "the bundle closes the overlay";
    run.frames(60);
    EXPECT_FALSE(ParentCheck::getInstance().view()->visible()) << "the gate waits for a new tap";
    run.manager().showMoreApps();
    EXPECT_TRUE(ParentCheck::getInstance().view()->visible());
}

}  // namespace
}  // namespace cz::test
