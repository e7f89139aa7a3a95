/*
 * Checks the engine's random source in two ways: its lrand48 is compared draw by draw with the C
 * library's, and its seeded streams are compared with themselves. The generator state is static
 * and shared, so each test seeds or resets before it draws and does not depend on what ran
 * earlier.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using engine::Random;

namespace {

TEST(RandomTest, Lrand48MatchesTheCLibraryForTheSameSeed) {
    // Negative seeds and one wider than 32 bits are here because the argument is a long, which
    // both sides have to reduce to their state alike.
    const long seeds[] = {0, 1, 42, 123456789, -1, -987654321, 0x1234567890L, 2147483647};
    for (long seed : seeds) {
        Random::srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(Random::lrand48(), ::lrand48()) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(RandomTest, Lrand48StaysInItsRange) {
    Random::srand48(7);
    for (int i = 0; i < 10000; ++i) {
        long v = Random::lrand48();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1L << 31);
    }
}

// Draws n values from each function after one seed, so a difference in either stream shows in the
// 2n results.
std::vector<uint32_t> draws(uint64_t seed, int n) {
    Random::seed(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::arc4random());
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint32_t>(Random::lrand48()));
    return out;
}

TEST(RandomTest, SeededRunsRepeat) {
    EXPECT_EQ(draws(99, 50), draws(99, 50));
    EXPECT_NE(draws(99, 50), draws(100, 50));
}

TEST(RandomTest, SeedAlsoSeedsLrand48) {
    Random::seed(31337);
    long first = Random::lrand48();
    ::srand48(31337);
    EXPECT_EQ(first, ::lrand48());
}

TEST(RandomTest, UniformStaysInRangeAndCoversIt) {
    Random::seed(5);
    const uint32_t uppers[] = {1, 2, 3, 7, 10, 100, 1000, 0x80000001u, 0xFFFFFFFFu};
    for (uint32_t upper : uppers) {
        for (int i = 0; i < 2000; ++i) {
            ASSERT_LT(Random::arc4randomUniform(upper), upper) << "upper " << upper;
        }
    }
    EXPECT_EQ(Random::arc4randomUniform(0), 0u);
    EXPECT_EQ(Random::arc4randomUniform(1), 0u);
    // Every value of a small range comes up.
    std::vector<int> seen(7, 0);
    // 7000 draws over 7 values average 1000 each; the floor of 800 leaves room for chance.
    for (int i = 0; i < 7000; ++i) ++seen[Random::arc4randomUniform(7)];
    for (int count : seen) EXPECT_GT(count, 800);
}

} // namespace

TEST(RandomTest, ResetGivesTheDrawsOfAFreshProcessAgain) {
    Random::reset();
    const long first = Random::lrand48();
    const uint32_t firstMix = Random::arc4random();
    // Moves the state away from its start, so the equal draws below must come from reset().
    Random::seed(99);
    Random::lrand48();
    Random::reset();
    EXPECT_EQ(Random::lrand48(), first);
    EXPECT_EQ(Random::arc4random(), firstMix);
    // A fresh process starts lrand48 as srand48(0x1234ABCD) does.
    Random::srand48(0x1234ABCD);
    const long seeded = Random::lrand48();
    EXPECT_EQ(seeded, first);
}
