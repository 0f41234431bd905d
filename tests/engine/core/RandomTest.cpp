// The one seedable generator: a seed reproduces the sequence, and ranges keep their documented ends.
#include <gtest/gtest.h>

#include "engine/Random.h"

using namespace engine;

TEST(Random, SeedReproducesAndRangesHoldTheirEnds) {
    Random::seed(42);
    const uint32_t first = Random::next();
    Random::seed(42);
    EXPECT_EQ(Random::next(), first);
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::range(0, 3);
        EXPECT_TRUE(n >= 0 && n < 3);
        const float f = Random::range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
        const float v = Random::value01();
        EXPECT_TRUE(v >= 0.0f && v < 1.0f);
    }
    EXPECT_EQ(Random::range(5, 5), 5);
}
