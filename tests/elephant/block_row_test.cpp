// The elephant's rules apart from the display: the jump length a hold gives,
// the layout of the block row, and where a jump that ends at a unit leaves
// the elephant.
#include <gtest/gtest.h>

#include "engine/time/Random.h"
#include "scenes/elephant/BlockRow.h"
#include "scenes/elephant/JumpPower.h"

namespace cz {
namespace {

TEST(JumpPower, EveryFullHalfSecondAddsAUnitUpToFour) {
    struct Case {
        double ms;
        int power;
    };
    for (Case c : {Case{0, 1}, {499, 1}, {500, 2}, {999, 2}, {1000, 3}, {1499, 3}, {1500, 4}, {4000, 4}, {9000, 4}})
        EXPECT_EQ(jumpPower(c.ms), c.power) << c.ms << " ms";
}

TEST(BlockRow, LayoutStartsAtUnitZeroWithStepsOfTwoToFourUpToTheLimit) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SeededRandom random(seed);
        BlockRow row = BlockRow::layOut(random);
        ASSERT_GE(row.size(), 23);
        ASSERT_LE(row.size(), 45);
        EXPECT_EQ(row.position(0), 0);
        for (int i = 1; i < row.size(); ++i) {
            int step = row.position(i) - row.position(i - 1);
            ASSERT_GE(step, 2);
            ASSERT_LE(step, 4);
        }
        for (int i = 0; i < row.size(); ++i) {
            ASSERT_GE(row.kind(i), 1);
            ASSERT_LE(row.kind(i), 5);
        }
        EXPECT_LT(BlockRow::xOf(row.lastPosition()), BlockRow::LAST_X_LIMIT);
        // One more step of the smallest size would have crossed the limit.
        EXPECT_GE(BlockRow::xOf(row.lastPosition() + 2), BlockRow::LAST_X_LIMIT - 2 * BlockRow::UNIT);
    }
}

TEST(BlockRow, ShortestAndLongestRowsAndTheOrderOfDraws) {
    // Each block draws its kind, then the step to the next one.
    SequenceRandom low({0});
    BlockRow many = BlockRow::layOut(low);
    EXPECT_EQ(many.size(), 45);
    EXPECT_EQ(many.lastPosition(), 88);
    EXPECT_EQ(many.kind(0), 1);

    SequenceRandom high({0.99});
    BlockRow few = BlockRow::layOut(high);
    EXPECT_EQ(few.size(), 23);
    EXPECT_EQ(few.lastPosition(), 88);
    EXPECT_EQ(few.kind(0), 5);

    SequenceRandom mixed({0.6, 0.1, 0.1, 0.8});
    BlockRow row = BlockRow::layOut(mixed);
    EXPECT_EQ(row.kind(0), 3);      // 1 + 4 x 0.6 = 3.4
    EXPECT_EQ(row.position(1), 2);  // 2 + 2 x 0.1 = 2.2
    EXPECT_EQ(row.kind(1), 1);      // 1 + 4 x 0.1 = 1.4
    EXPECT_EQ(row.position(2), 6);  // 2 + 2 x 0.8 = 3.6
}

TEST(BlockRow, WhereAJumpEnds) {
    using L = BlockRow::Landing;
    BlockRow row({0, 3, 6, 10, 12});
    struct Case {
        int unit;
        L landing;
        int block;
    };
    for (Case c : {
             Case{0, L::OnBlock, 0},
             {3, L::OnBlock, 1},
             {12, L::OnBlock, 4},
             {1, L::TipBack, 0},   // a power-1 jump always ends one unit past its block
             {4, L::TipBack, 1},   // one unit past block 1, two short of block 2
             {5, L::TipAhead, 2},  // one unit short of block 2, two past block 1
             {9, L::TipAhead, 3},  // short of block 3, three past block 2: onto block 3
             {8, L::Lost, 2},      // halfway between 6 and 10: the earlier block
             {13, L::TipBack, 4},  // one past the last block
             {14, L::Lost, 4},     // far past the last block
             {16, L::Lost, 4},
         }) {
        auto o = row.landAt(c.unit);
        EXPECT_EQ(o.landing, c.landing) << "unit " << c.unit;
        EXPECT_EQ(o.block, c.block) << "unit " << c.unit;
    }
}

}  // namespace
}  // namespace cz
