/*
 * Checks that equal seeds give equal streams and that results stay within range: the upper bound
 * is excluded for integers and allowed for floats.
 */
#include <gtest/gtest.h>

#include "engine/core/random.hpp"

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameStreamAndRangesHoldTheirBounds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.NextInt(0, 3);
        EXPECT_EQ(x, b.NextInt(0, 3));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 3);
        // One differing draw in 1000 is enough.
        differs |= x != c.NextInt(0, 3);
        const float f = a.NextFloat(-1.0f, 1.0f);
        EXPECT_EQ(f, b.NextFloat(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        (void)c.NextFloat(0, 1);
    }
    EXPECT_TRUE(differs);
    // An empty range returns its bound.
    EXPECT_EQ(a.NextInt(5, 5), 5);
}

}  // namespace
}  // namespace engine
