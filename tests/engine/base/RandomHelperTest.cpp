/*
 * Checks the random helper's bounds, its repeatability and its exact sequence. The generator is
 * shared and static, so each test seeds it first and its draws do not depend on which tests ran
 * before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <utility>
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
    // Bounds may come in either order: 9, 2 draws from 2..9. Equal bounds such as 5, 5 leave a
    // single value.
    for (const Case c : {Case{1, 4}, Case{-3, 3}, Case{5, 5}, Case{9, 2}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        const int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int r = RandomHelper::random_int(c.a, c.b);
            ASSERT_GE(r, lo);
            ASSERT_LE(r, hi);
            seen.insert(r);
        }
        // -3..3 must show 3 - (-3) + 1 = 7 different values; 2000 draws make a missing one very
        // unlikely, and the fixed seed makes the outcome repeatable.
        EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1));  // every value, both ends
    }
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
    // The second call seeds again, which must discard all state left by the first 50 draws.
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

}  // namespace

namespace {

// The draws are the same on every platform: here, where the C++ library is GCC's, they are
// exactly its distributions' over the same Mersenne Twister.
TEST(RandomHelper, DrawsAreGccDistributionsOverTheSameTwister)
{
    // Includes single values, negative ranges and the full int range, whose 2^32 values are too
    // many for an int to count.
    const std::pair<int, int> ranges[] = {{0, 0},     {1, 5},        {2, 5},       {-5, 5},       {0, 1},
                                          {0, 99},    {-1000, 1000}, {0, 1 << 30}, {INT_MIN, 0},  {0, INT_MAX},
                                          {INT_MIN, INT_MAX}, {7, 7},  {-3, -1}};
    for (std::uint32_t seed : {1u, 3u, 20270104u}) {
        engine::RandomHelper::seed(seed);
        std::mt19937 reference(seed);
        // Both generators run on through all ranges without reseeding, so a draw that takes more
        // or fewer twister outputs than the reference shifts every later comparison.
        for (int round = 0; round < 200; ++round) {
            for (const auto& [a, b] : ranges) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " range " << a << ".." << b);
                ASSERT_EQ(engine::RandomHelper::random_int(a, b), std::uniform_int_distribution<int>(a, b)(reference));
            }
            // Compared exactly, not within a tolerance, so the order of the arithmetic matters
            // too.
            ASSERT_EQ(engine::RandomHelper::random_real(0.0, 1.0), std::uniform_real_distribution<double>(0.0, 1.0)(reference));
            ASSERT_EQ(engine::RandomHelper::random_real(-2.5, 7.25), std::uniform_real_distribution<double>(-2.5, 7.25)(reference));
        }
    }
}

}  // namespace
