// The address monitor on the virtual clock with a scripted client: probing at
// the interval, reports on changes only, and nothing after it has ended.
#include <gtest/gtest.h>

#include "engine/host/Runtime.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/UrlMonitor.h"

namespace cz {
namespace {

const std::string kSite = "https://service.test/";
constexpr double kInterval = 1000;  // 30 frames of 1000/30 ms

// The monitors under test borrow the runtime's timers and the fake client held here. They are
// locals of each test, so they end before the members they point to.
class UrlMonitorTest : public ::testing::Test {
protected:
    UrlMonitorTest() { rt.setHttpClient(&fake); }

    // The listener records available() as it stands at each STATUS event, so the vector holds the
    // sequence of reported values. It captures the raw address, which stays valid when the
    // unique_ptr moves to the caller. The vector is captured by reference and must outlive the
    // monitor.
    std::unique_ptr<UrlMonitor> monitor(std::vector<bool>& reports) {
        UrlMonitor::Options options;
        options.intervalMs = kInterval;
        auto m = std::make_unique<UrlMonitor>(kSite, rt.timers(), &fake, options);
        UrlMonitor* raw = m.get();
        keep.push_back(
            m->addEventListener(UrlMonitor::STATUS, [&reports, raw](Event&) { reports.push_back(raw->available()); }));
        return m;
    }
    // Frames until the client has seen `count` requests, at most `limit`.
    int framesUntilRequest(size_t count, int limit = 200) {
        for (int f = 1; f <= limit; ++f) {
            rt.step();
            if (fake.requests().size() >= count) return f;
        }
        return -1;
    }

    Runtime rt;
    FakeHttpClient fake;
    std::vector<Connection> keep;
};

TEST_F(UrlMonitorTest, ProbesAtTheIntervalAndReportsTheFirstResultAndEachChange) {
    for (bool up : {false, false, true, true, false})
        fake.reply(kSite, up ? FakeHttpClient::ok("hello") : FakeHttpClient::failure());
    std::vector<bool> reports;
    auto m = monitor(reports);
    m->start();
    ASSERT_EQ(fake.requests().size(), 1u) << "the first probe goes at once";
    EXPECT_FALSE(m->reported());

    std::vector<int> gaps;
    // Each gap runs from the frame that showed the previous request; the first runs from start().
    for (size_t n = 2; n <= 5; ++n) gaps.push_back(framesUntilRequest(n));
    // The fifth request has only just been seen, so one more frame lets its result arrive.
    rt.step();
    for (int gap : gaps) {
        EXPECT_GE(gap, 30);
        EXPECT_LE(gap, 32);
    }
    // Of down, down, up, up, down, the second and fourth results change nothing and add no report.
    EXPECT_EQ(reports, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(m->available());
    EXPECT_EQ(fake.requests()[0].url, kSite);
}

TEST_F(UrlMonitorTest, StatusBelow400MeansReachable) {
    for (auto [status, reachable] :
         std::vector<std::pair<int, bool>>{{200, true}, {204, true}, {302, true}, {404, false}, {503, false}}) {
        FakeHttpClient client;
        client.reply(kSite, FakeHttpClient::ok("", status));
        UrlMonitor m(kSite, rt.timers(), &client);
        m.start();
        // The reply is delivered by hand, with no frame run.
        client.poll();
        EXPECT_TRUE(m.reported());
        EXPECT_EQ(m.available(), reachable) << status;
    }
}

enum class Ending { Stop, Destroy, StopOnReport };

class UrlMonitorEndingTest : public UrlMonitorTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(UrlMonitorEndingTest, NothingRunsAfterTheEnd) {
    std::vector<bool> reports;
    auto m = monitor(reports);
    if (GetParam() == Ending::StopOnReport)
        keep.push_back(m->addEventListener(UrlMonitor::STATUS, [&](Event&) { m->stop(); }));
    else
        fake.reply(kSite, FakeHttpClient::failure().after(100));  // the probe still runs at the end
    fake.reply(kSite, FakeHttpClient::ok("up"));
    m->start();
    // One frame is about 33 ms: the reply delayed by 100 ms is still out, while StopOnReport has
    // its answer already.
    rt.step();
    if (GetParam() == Ending::Stop) m->stop();
    if (GetParam() == Ending::Destroy) m.reset();

    // Ten intervals, time enough for the delayed reply and for further probes to show up.
    for (int i = 0; i < 300; ++i) rt.step();
    EXPECT_EQ(fake.requests().size(), 1u);
    EXPECT_EQ(fake.inFlight(), 0u) << "the running probe is cancelled";
    EXPECT_EQ(reports, GetParam() == Ending::StopOnReport ? std::vector<bool>{true} : std::vector<bool>{});
    if (m) {
        EXPECT_FALSE(m->running());
    }
}

// Indexed by the value of Ending, so the order must match the enum.
const char* const kEndingNames[] = {"Stop", "Destroy", "StopOnReport"};
INSTANTIATE_TEST_SUITE_P(Endings, UrlMonitorEndingTest,
                         ::testing::Values(Ending::Stop, Ending::Destroy, Ending::StopOnReport),
                         [](const auto& info) { return kEndingNames[int(info.param)]; });

}  // namespace
}  // namespace cz
