// The window host's pure parts: which pixels a damaged area uploads, when hiding
// and minimising make an activate or deactivate, and how frames are paced.
#include <gtest/gtest.h>

#include "engine/host/FramePacer.h"
#include "engine/host/sdl/PixelRect.h"
#include "engine/host/sdl/WindowActivity.h"

namespace cz {
namespace {

TEST(PixelBounds, RoundsOutwardAndStaysInsideTheFrame) {
    const double nan = std::nan("");
    struct Case {
        Rect area;
        std::optional<PixelRect> pixels;
    } cases[] = {
        {{10, 20, 30, 40}, PixelRect{10, 20, 30, 40}},
        {{10.5, 20.2, 0.1, 0.1}, PixelRect{10, 20, 1, 1}},  // a sliver still covers its pixel
        {{-5.5, -3, 20, 10}, PixelRect{0, 0, 15, 7}},       // cut at the top left
        {{90, 95, 50, 50}, PixelRect{90, 95, 10, 5}},       // cut at the bottom right
        {{0, 0, 100, 100}, PixelRect{0, 0, 100, 100}},
        {{100, 0, 10, 10}, std::nullopt},   // wholly outside
        {{-20, 10, 20, 10}, std::nullopt},  // ends where the frame starts
        {{10, 10, 0, 5}, std::nullopt},
        {{nan, 0, 10, 10}, std::nullopt},
        {{0, 0, std::numeric_limits<double>::infinity(), 10}, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.x << "," << c.area.y << " " << c.area.width << "x" << c.area.height);
        EXPECT_EQ(pixelBounds(c.area, 100, 100), c.pixels);
    }
}

TEST(WindowActivity, ReportsOnlyChangesOfShownAndNotMinimised) {
    WindowActivity a;
    enum What { Minimise, Hide };
    struct Step {
        What what;
        bool value;
        std::optional<bool> reported;
    } steps[] = {
        {Hide, false, std::nullopt},  // a window starts active
        {Minimise, true, false},
        {Hide, true, std::nullopt},  // already inactive
        {Minimise, false, std::nullopt},
        {Hide, false, true},  // back once both are undone
        {Hide, true, false},
        {Hide, true, std::nullopt},
        {Hide, false, true},
        {Minimise, false, std::nullopt},
    };
    int i = 0;
    for (auto& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(s.what == Minimise ? a.setMinimised(s.value) : a.setHidden(s.value), s.reported);
    }
}

TEST(FramePacer, KeepsAFixedScheduleAndRestartsItAfterAStall) {
    using namespace std::chrono;
    auto t0 = FramePacer::Clock::time_point{} + hours(1);
    auto ms = [&](double v) {
        return t0 + duration_cast<FramePacer::Clock::duration>(duration<double, std::milli>(v));
    };
    auto at = [&](FramePacer::Clock::time_point t) { return duration<double, std::milli>(t - t0).count(); };
    FramePacer pacer(1000.0 / 30, t0);
    // Frames of uneven length do not shift the schedule.
    EXPECT_NEAR(at(pacer.next(ms(5))), 33.333, 0.01);
    EXPECT_NEAR(at(pacer.next(ms(60))), 66.667, 0.01);
    EXPECT_NEAR(at(pacer.next(ms(90))), 100, 0.01);
    // A frame that ran late but within a few frames is made up for.
    EXPECT_NEAR(at(pacer.next(ms(200))), 133.333, 0.01);
    // A long stall: no burst of frames to catch up, the schedule starts again.
    EXPECT_NEAR(at(pacer.next(ms(900))), 900, 0.01);
    EXPECT_NEAR(at(pacer.next(ms(905))), 933.333, 0.01);
}

}  // namespace
}  // namespace cz
