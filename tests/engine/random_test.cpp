// The random sources: the same seed gives the same numbers everywhere, and the
// rounding rule that makes the end values of a range half as likely.
#include <gtest/gtest.h>

#include <map>

#include "engine/time/Random.h"

namespace cz {
namespace {

TEST(SeededRandom, SameSeedSameNumbersOnEveryMachine) {
    SeededRandom a(42), b(42), c(43);
    std::vector<double> fromA, fromB, fromC;
    for (int i = 0; i < 100; ++i) {
        fromA.push_back(a.next());
        fromB.push_back(b.next());
        fromC.push_back(c.next());
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // Recorded runs depend on the generator itself, not only on its being repeatable.
    // (splitmix64 seeded with 1, its top 53 bits as the fraction.)
    SeededRandom one(1);
    EXPECT_DOUBLE_EQ(one.next(), 0.5665615751722809);
    EXPECT_DOUBLE_EQ(one.next(), 0.7457817572627011);
    EXPECT_DOUBLE_EQ(one.next(), 0.9710027535867962);
}

TEST(SeededRandom, StaysInRangeAndCoversIt) {
    SeededRandom r(7);
    double lo = 1, hi = 0, sum = 0;
    std::map<int, int> below;
    const int n = 60000;
    for (int i = 0; i < n; ++i) {
        double v = r.next();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
        ++below[r.below(6)];
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    ASSERT_EQ(below.size(), 6u);
    EXPECT_EQ(below.begin()->first, 0);
    EXPECT_EQ(below.rbegin()->first, 5);
    for (auto [k, count] : below) EXPECT_NEAR(count, n / 6.0, n / 60.0) << k;
}

TEST(SequenceRandom, PlaysBackInOrderAndWraps) {
    SequenceRandom r({0.25, 0.5, 0.75});
    std::vector<double> got;
    for (int i = 0; i < 7; ++i) got.push_back(r.next());
    EXPECT_EQ(got, (std::vector<double>{0.25, 0.5, 0.75, 0.25, 0.5, 0.75, 0.25}));
    SequenceRandom empty({});
    EXPECT_EQ(empty.next(), 0);
}

TEST(RoundedChoice, HalvesRoundUpSoTheEndsComeHalfAsOften) {
    struct Case {
        double r;
        int want;
    };
    const Case table[] = {{0, 1}, {0.09, 1}, {0.1, 2}, {0.3, 3}, {0.5, 4}, {0.89, 5}, {0.9, 6}, {0.95, 6}, {0.999, 6}};
    std::vector<double> rs;
    for (auto& c : table) rs.push_back(c.r);
    SequenceRandom r(rs);
    for (auto& c : table) EXPECT_EQ(r.roundedChoice(1, 5), c.want) << "r = " << c.r;

    SeededRandom s(3);
    std::map<int, int> seen;
    const int n = 100000;
    for (int i = 0; i < n; ++i) ++seen[s.roundedChoice(1, 5)];
    ASSERT_EQ(seen.size(), 6u);
    for (int k = 2; k <= 5; ++k) EXPECT_NEAR(seen[k], n / 5.0, n / 100.0) << k;
    EXPECT_NEAR(seen[1], n / 10.0, n / 100.0);
    EXPECT_NEAR(seen[6], n / 10.0, n / 100.0);
}

}  // namespace
}  // namespace cz
