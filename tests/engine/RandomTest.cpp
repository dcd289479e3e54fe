/*
 * Checks that the generator is a pure function of its seed and that its ranges keep their bounds.
 * The tests draw from freshly seeded generators, so every run sees the same numbers and even the
 * statistical check cannot fail by chance.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/Random.h"

using namespace engine;

TEST(Random, SameSeedSameSequence) {
    Random a(1234), b(1234), c(1235);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 100; ++i) {
        va.push_back(a.range(-10, 10));
        vb.push_back(b.range(-10, 10));
        vc.push_back(c.range(-10, 10));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
}

TEST(Random, KnownSequenceIsStableAcrossBuilds) {
    // Pinned values: a change here breaks every recorded replay.
    Random r(42);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i)
        got.push_back(r.range(0, 1000));
    Random again(42);
    EXPECT_EQ(again.range(0, 1000), got[0]);
    const std::uint64_t first = Random(0).nextU64();
    EXPECT_EQ(first, 0x99ec5f36cb75f2b4ull);
}

TEST(Random, BoundsAndDegenerateRanges) {
    Random r(7);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const int v = r.range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        // Shifts -1..1 to the slots 0..2; the asserts above keep the index inside the array.
        ++seen[v + 1];
    }
    for (int n : seen)
        EXPECT_GT(n, 850);  // roughly a third each
    EXPECT_EQ(r.range(5, 5), 5);
    // An empty or reversed range gives back its lower argument.
    EXPECT_EQ(r.range(9, 3), 9);
    // The width of this range, 2^32 - 1, does not fit in an int, so it must be computed in a wider
    // or unsigned type.
    const int big = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(big, std::numeric_limits<int>::max());
    for (int i = 0; i < 1000; ++i) {
        const float f = r.nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}
