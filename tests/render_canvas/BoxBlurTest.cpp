/*
 * Blurs a plane of bytes in place and checks the result by its sum, its symmetry and how far it
 * reaches. Both tests start from a 5 by 5 block of 255 on zeros.
 */
#include "engine/render/BoxBlur.h"

#include <gtest/gtest.h>

#include <numeric>

namespace cz {
namespace {

// An odd side gives an exact middle, which the mirror checks need.
constexpr int kSide = 41, kMid = 20;

std::vector<std::uint8_t> block() {
    std::vector<std::uint8_t> plane(kSide * kSide, 0);
    for (int y = kMid - 2; y <= kMid + 2; ++y)
        for (int x = kMid - 2; x <= kMid + 2; ++x) plane[y * kSide + x] = 255;
    return plane;
}

TEST(BoxBlur, SpreadsEvenlyWithinThreeRadiiAndKeepsTheMass) {
    std::vector<std::uint8_t> plane = block();
    const int before = std::accumulate(plane.begin(), plane.end(), 0);
    boxBlur(plane, kSide, kSide, 3, 3, 3);
    EXPECT_NEAR(std::accumulate(plane.begin(), plane.end(), 0), before, before * 0.03);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            ASSERT_EQ(plane[y * kSide + x], plane[y * kSide + (kSide - 1 - x)]) << x << "," << y;
            ASSERT_EQ(plane[y * kSide + x], plane[(kSide - 1 - y) * kSide + x]) << x << "," << y;
        }
    // The block ends at column 22, and three passes of radius 3 reach 9 further, to 31: column 28
    // is touched, 32 is not.
    EXPECT_GT(plane[kMid * kSide + kMid + 2 + 6], 0);  // from the block's edge: within 3 x 3
    EXPECT_EQ(plane[kMid * kSide + kMid + 2 + 10], 0);
    EXPECT_LT(plane[kMid * kSide + kMid], 255);
}

TEST(BoxBlur, ZeroRadiusLeavesThatAxisAlone) {
    std::vector<std::uint8_t> plane = block();
    boxBlur(plane, kSide, kSide, 4, 0, 3);
    EXPECT_EQ(plane[(kMid - 3) * kSide + kMid], 0);  // above the block: no vertical spread
    EXPECT_GT(plane[kMid * kSide + kMid + 6], 0);
}

}  // namespace
}  // namespace cz
