// The damage of a frame: few rectangles, whole pixels, inside the screen.
#include "engine/render/DamageRegion.h"

#include <gtest/gtest.h>

#include <limits>

namespace cz {
namespace {

// Overlapping rectangles count twice here, so the sum is the covered area only for a list that
// overlap() has cleared.
double area(const std::vector<Rect>& rects) {
    double a = 0;
    for (auto& r : rects) a += r.width * r.height;
    return a;
}

bool overlap(const std::vector<Rect>& rects) {
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (rects[i].intersects(rects[j])) return true;
    return false;
}

TEST(DamageRegion, JoinsWhatMeetsAndKeepsWholePixelsInsideTheScreen) {
    DamageRegion d;
    d.setScreen({0, 0, 100, 100});
    d.add({10.5, 10.5, 10, 10});  // whole pixels 10..21
    d.add({15, 15, 10, 10});      // overlaps
    d.add({21, 40, 5, 5});        // apart
    d.add({90, 90, 50, 50});      // cut by the screen
    // A NaN corner and a zero width must leave nothing: of six adds two join and these two vanish,
    // hence three rectangles.
    d.add({std::numeric_limits<double>::quiet_NaN(), 0, 5, 5});
    d.add({30, 30, 0, 5});
    auto rects = d.take();
    ASSERT_EQ(rects.size(), 3u);
    // 10..21 joined with 15..25 spans 10..25, so 15 each way.
    EXPECT_EQ(rects[0], (Rect{10, 10, 15, 15}));
    EXPECT_EQ(rects[2], (Rect{90, 90, 10, 10}));
    EXPECT_TRUE(d.take().empty()) << "taking empties it";
}

TEST(DamageRegion, ManyScatteredPiecesBecomeAFewWithoutOverlapAndMostOfTheScreenAll) {
    DamageRegion d;
    d.setScreen({0, 0, 1000, 1000});
    for (int i = 0; i < 500; ++i) d.add({double((i * 137) % 950), double((i * 211) % 950), 8, 8});
    auto rects = d.take();
    EXPECT_LE(rects.size(), DamageRegion::kMaxRects);
    EXPECT_FALSE(overlap(rects));
    // The pieces cover at most 500 * 64 = 32000 pixels; half is asked because some may overlap.
    EXPECT_GE(area(rects), 500.0 * 8 * 8 * 0.5);
    // Ten bands of 700 x 90 make 630000 of 1000000 pixels, enough to give up the gaps and repaint
    // everything.
    for (int i = 0; i < 10; ++i) d.add({0, i * 100.0, 700, 90});
    rects = d.take();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (Rect{0, 0, 1000, 1000}));
}

}  // namespace
}  // namespace cz
