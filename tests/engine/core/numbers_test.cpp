#include <gtest/gtest.h>

#include <set>

#include "engine/core/math_util.h"
#include "engine/core/random.h"

namespace velmora::engine {
namespace {

TEST(Numbers, RoundsHalvesToEven) {
    struct Case {
        double in;
        int out;
    } cases[] = {
        {2.5, 2},    {3.5, 4},    {-2.5, -2}, {0.5, 0},           {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-0.5, 0},  {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
    for (auto c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

TEST(Numbers, RandomIntegerDrawsExcludeTheUpperBoundAndFloatsIncludeBoth) {
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range: the lower bound
    EXPECT_EQ(Random::Range(7, 3), 7);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // Both bounds are reached: these seeds give the top and the bottom of the
    // draw's range first (the generator's sequence is fixed by the standard).
    Random::InitState(3138459);
    EXPECT_EQ(Random::Range(1.0f, 2.0f), 2.0f);
    Random::InitState(5322908);
    EXPECT_EQ(Random::Range(1.0f, 2.0f), 1.0f);
}

TEST(Numbers, SeededDrawsRepeat) {
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    float b = Random::value();
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
}

TEST(Numbers, FloatTextIsInvariant) {
    EXPECT_EQ(FloatToText(1234.5), "1234.5");
    EXPECT_EQ(FloatToText(48.8566101), "48.85661");
    EXPECT_EQ(FloatToText(100), "100");
}

}  // namespace
}  // namespace velmora::engine
