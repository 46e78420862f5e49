// The frame ticker on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/Sprite.h"
#include "engine/host/Runtime.h"
#include "game/Ticker.h"

namespace cz {
namespace {

// Runs a Ticker on a clock that moves only when a test advances it, so elapsed times and frame
// factors come out exact. The fixture hands the clock to the runtime, and frame() advances it
// before stepping, so the step sees the new time. A recorder keeps the dt and factor of each tick
// it hears.
class HandClock : public Clock {
public:
    double now() const override { return now_; }
    void advance(double ms) { now_ += ms; }

private:
    double now_ = 0;
};

struct Recorder {
    void onTick(PropertyBag& r) { ticks.push_back({r.number("dt"), r.number("factor")}); }
    std::vector<std::pair<double, double>> ticks;
};

class TickerTest : public ::testing::Test {
protected:
    TickerTest() {
        RuntimeSetup setup;
        auto c = std::make_unique<HandClock>();
        // Kept as a plain pointer because ownership moves into the runtime; it is valid only while
        // rt lives.
        clock = c.get();
        setup.clock = std::move(c);
        rt = std::make_unique<Runtime>(std::move(setup));
        driver = std::make_shared<Sprite>();
        recorder = std::make_shared<Recorder>();
    }
    void frame(double ms) {
        clock->advance(ms);
        rt->step();
    }

    HandClock* clock;
    std::unique_ptr<Runtime> rt;
    std::shared_ptr<Sprite> driver;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(TickerTest, ReportsEachFrameWithItsFactorOnceStarted) {
    Ticker& ticker = Ticker::getInstance();
    ticker.addListener(&Recorder::onTick, recorder);
    frame(40);
    EXPECT_TRUE(recorder->ticks.empty()) << "no ticks before init";
    ticker.init(*driver);  // 24 fps
    frame(125);
    frame(0);
    ASSERT_EQ(recorder->ticks.size(), 2u);
    // The factor is elapsed time in frames: 125 ms at 24 fps is 125 * 24 / 1000 = 3. A frame with
    // no elapsed time still ticks, with 0.
    EXPECT_EQ(recorder->ticks[0], (std::pair<double, double>{125, 3.0}));
    EXPECT_EQ(recorder->ticks[1], (std::pair<double, double>{0, 0.0}));
}

TEST_F(TickerTest, APauseDropsItsTime) {
    Ticker& ticker = Ticker::getInstance();
    ticker.init(*driver, 30);
    ticker.addListener(&Recorder::onTick, recorder);
    ticker.setPaused(true);
    // One second passes in the pause. The tick after it must report 50, not 1050, and 50 * 30 /
    // 1000 = 1.5.
    for (int i = 0; i < 30; ++i) frame(1000.0 / 30);
    ticker.setPaused(false);
    frame(50);
    ASSERT_EQ(recorder->ticks.size(), 1u);
    EXPECT_EQ(recorder->ticks[0].first, 50);
    EXPECT_DOUBLE_EQ(recorder->ticks[0].second, 1.5) << ticker.fps() << " " << recorder->ticks[0].first;
}

TEST_F(TickerTest, EndsWithItsDriverAndStopsForARemovedCallback) {
    Ticker& ticker = Ticker::getInstance();
    ticker.init(*driver);
    ticker.addListener(&Recorder::onTick, recorder);
    frame(10);
    ticker.removeListener(&Recorder::onTick, recorder.get());
    frame(10);
    ticker.addListener(&Recorder::onTick, recorder);
    driver->dispose();
    frame(10);
    // Only the first frame counts: the second has no listener, and the third has one again but its
    // driver is disposed.
    EXPECT_EQ(recorder->ticks.size(), 1u);
}

}  // namespace
}  // namespace cz
