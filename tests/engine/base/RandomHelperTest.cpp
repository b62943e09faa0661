/*
 * Checks a seeded random source for its ranges and its repeatability. Each test sets the seed
 * before drawing, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/base/RandomHelper.h"

using engine::RandomHelper;

namespace {

TEST(RandomHelper, IntegersStayInsideInclusiveBoundsAndReachBothEnds)
{
    RandomHelper::seed(7);
    struct Case {
        int a, b;
    };
    // Covers negative bounds, a single-value range and bounds given in reverse, as in 9 and 2.
    for (const Case c : {Case{1, 4}, Case{-3, 3}, Case{5, 5}, Case{9, 2}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        const int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        std::set<int> seen;
        // The widest case has 8 values, so 2000 draws leave practically no chance of missing one.
        for (int i = 0; i < 2000; ++i) {
            int r = RandomHelper::random_int(c.a, c.b);
            ASSERT_GE(r, lo);
            ASSERT_LE(r, hi);
            seen.insert(r);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1));  // every value, both ends
    }
    // The lowest int must come through the range arithmetic without overflow.
    EXPECT_EQ(RandomHelper::random_int(INT_MIN, INT_MIN), INT_MIN);
}

TEST(RandomHelper, RealsStayInHalfOpenRange)
{
    RandomHelper::seed(11);
    for (int i = 0; i < 2000; ++i) {
        float r = RandomHelper::random_real(0.25f, 0.5f);
        ASSERT_GE(r, 0.25f);
        ASSERT_LT(r, 0.5f);
    }
}

TEST(RandomHelper, SameSeedRepeatsTheSequence)
{
    auto draw = [](uint32_t seed) {
        RandomHelper::seed(seed);
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) out.push_back(RandomHelper::random_int(0, 1000000));
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

}  // namespace
