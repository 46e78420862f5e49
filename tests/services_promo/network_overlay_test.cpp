// The network overlay through the probe's reports, its retry wait, the
// download figures and its layout.
#include <gtest/gtest.h>

#include "engine/display/TextField.h"
#include "tests/support/ServicesRun.h"

namespace cz::test {
namespace {

// Each test gets its own run with the overlay already shown, and drives it by queued HTTP replies,
// taps and virtual time. The members are built before SetUp() starts the run, so the NETWORK_OK
// listener is in place before the first probe can report.
struct Overlay : ::testing::Test {
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test goes on with a library
        // that did not load.
        ASSERT_TRUE(run.loaded) << run.rt->library().errorText();
        run.start();
        run.overlay()->show();
    }
    bool showing(const char* view) const { return part(run.overlay(), view)->visible(); }
    // Joins the names of the visible views with spaces, so comparing the result with a single name
    // also proves that the other two are hidden.
    std::string views() const {
        std::string s;
        for (const char* v : {"waitView", "hintView", "loadingProgressView"})
            if (showing(v)) s += std::string(s.empty() ? "" : " ") + v;
        return s;
    }
    std::string text(const char* name) const {
        return part<TextField>(run.overlay(), std::string("loadingProgressView.") + name)->text();
    }
    // A probe every PROBE_INTERVAL_MS; this runs until the next one has been answered.
    void nextProbe() { run.ms(NetworkMonitor::PROBE_INTERVAL_MS + 100); }

    ServicesRun run;
    int networkOk = 0;
    // Declared after `run` and `networkOk` because it uses both: it is built last and destroyed
    // first.
    Connection counting = run.overlay()->addEventListener(NetworkMonitor::NETWORK_OK, [this](Event&) { ++networkOk; });
};

TEST_F(Overlay, ShowsTheWaitViewUntilTheFirstReport) {
    EXPECT_EQ(views(), "waitView");
    EXPECT_EQ(text("loadedTxt"), "");
    EXPECT_EQ(text("totalTxt"), "");
    EXPECT_EQ(text("progressTxt"), "0%");
    ASSERT_TRUE(run.overlay()->monitor());
    EXPECT_EQ(run.overlay()->monitor()->url(), kService + "/");
}

TEST_F(Overlay, RetryWaitsFiveSecondsThenShowsTheHintAgain) {
    run.http.reply(kService + "/", FakeHttpClient::failure());
    run.frames(2);
    EXPECT_EQ(views(), "hintView");
    run.tap(*part(run.overlay(), "hintView.retryBtn"));
    EXPECT_EQ(views(), "waitView");
    // The two waits straddle the limit: 100 ms short of RETRY_WAIT_MS the wait view must still be
    // there, and 200 ms later the hint must be back.
    run.ms(NetworkMonitor::RETRY_WAIT_MS - 100);
    EXPECT_EQ(views(), "waitView");
    run.ms(200);
    EXPECT_EQ(views(), "hintView");
    EXPECT_EQ(networkOk, 0);
}

TEST_F(Overlay, AReachableReportEndsTheRetryWaitForGood) {
    run.http.reply(kService + "/", FakeHttpClient::failure());
    run.frames(2);
    run.tap(*part(run.overlay(), "hintView.retryBtn"));
    run.http.reply(kService + "/", FakeHttpClient::ok("ok"));
    nextProbe();
    EXPECT_EQ(views(), "loadingProgressView");
    // The retry wait began at the tap, before the probe was answered, so another full
    // RETRY_WAIT_MS carries the clock past its end.
    run.ms(NetworkMonitor::RETRY_WAIT_MS);
    EXPECT_EQ(views(), "loadingProgressView") << "the hint does not come back";
    EXPECT_EQ(networkOk, 1);
}

TEST_F(Overlay, SendsNetworkOKOnceAndStopsProbing) {
    // First in the queue, so that only the manager's request takes it: it stays open.
    run.http.reply(kConfigPrefix, FakeHttpClient::Reply{}.after(1000000));
    run.http.reply(kService + "/", FakeHttpClient::ok("ok"));
    // Bait for a monitor that keeps probing: a second probe would take this failure and a third
    // the success after it, which would raise `networkOk` to 2.
    run.http.reply(kService + "/", FakeHttpClient::failure());
    run.http.reply(kService + "/", FakeHttpClient::ok("ok"));
    for (int i = 0; i < 3; ++i) nextProbe();
    EXPECT_EQ(networkOk, 1);
    EXPECT_FALSE(run.overlay()->monitor()->running());
    // The configuration address also starts with the service address, so its requests are in the
    // first count and are subtracted to leave the probes alone.
    EXPECT_EQ(run.requestsTo(kService + "/").size() - run.requestsTo(kConfigPrefix).size(), 1u);
    EXPECT_EQ(views(), "loadingProgressView");
}

TEST_F(Overlay, CloseHidesWithoutStoppingTheProbe) {
    run.tap(*part(run.overlay(), "btnClose"));
    EXPECT_FALSE(run.overlay()->visible());
    // The reply is queued only after the overlay is hidden, so the report counted below must have
    // come from a probe that outlived the closing.
    run.http.reply(kService + "/", FakeHttpClient::ok("ok"));
    nextProbe();
    EXPECT_EQ(networkOk, 1);
}

TEST_F(Overlay, ProgressShowsBytesPercentAndTheBarFrame) {
    struct Case {
        double loaded, total;
        const char* loadedTxt;
        const char* totalTxt;
        const char* percent;
        int frame;
    };
    // The percentage is rounded and capped: 2047 of 2048 is 99.95 % and shows 100%, and 4096 of
    // 2048 stays at 100%. The bar's frame equals the percentage but is never below 1, the first
    // frame of a MovieClip. A total of 0 leaves its text empty and gives 0%. One overlay takes all
    // the cases in turn, so the last one also checks that the earlier total is cleared.
    for (auto c :
         {Case{512, 2048, "512", "/2048", "25%", 25}, Case{1, 200, "1", "/200", "1%", 1},  // 0.5 % rounds up
          Case{0, 2048, "0", "/2048", "0%", 1}, Case{2047, 2048, "2047", "/2048", "100%", 100},
          Case{4096, 2048, "4096", "/2048", "100%", 100}, Case{300, 0, "300", "", "0%", 1}}) {  // a total not known yet
        run.overlay()->setProgress(c.loaded, c.total);
        EXPECT_EQ(text("loadedTxt"), c.loadedTxt);
        EXPECT_EQ(text("totalTxt"), c.totalTxt);
        EXPECT_EQ(text("progressTxt"), c.percent);
        EXPECT_EQ(part<MovieClip>(run.overlay(), "loadingProgressView.progressBar")->currentFrame(), c.frame)
            << c.loaded << " of " << c.total;
    }
}

TEST(OverlayLayout, FillsAndCentresOnTheRecordedScreen) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
        ServicesRun run(w, h);
        run.start();
        // The scale follows the height alone: 1 for 1080x1920 and about 1.067 for 1536x2048, where
        // the close button therefore sits at x = 96 and y = 91.73.
        double s = h / 1920.0;
        auto o = run.overlay();
        EXPECT_NEAR(part(o, "btnClose")->x(), 90 * s, 1e-9);
        EXPECT_NEAR(part(o, "btnClose")->y(), 86 * s, 1e-9);
        EXPECT_NEAR(part(o, "btnClose")->scaleX(), s, 1e-9);
        // The background is measured by its bounds on the stage, since it must cover the whole
        // screen at both aspect ratios.
        Rect bg = part(o, "bg")->stageBounds();
        EXPECT_NEAR(bg.x, 0, 1e-6);
        EXPECT_NEAR(bg.y, 0, 1e-6);
        EXPECT_NEAR(bg.width, w, 1e-6);
        EXPECT_NEAR(bg.height, h, 1e-6);
        for (const char* v : {"hintView", "waitView", "loadingProgressView"}) {
            EXPECT_NEAR(part(o, v)->x(), w / 2.0, 1e-9);
            EXPECT_NEAR(part(o, v)->y(), h / 2.0, 1e-9);
            EXPECT_NEAR(part(o, v)->scaleY(), s, 1e-9);
        }
    }
}

}  // namespace
}  // namespace cz::test
