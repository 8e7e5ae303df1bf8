/*
 * Checks that EngineSrand and EngineRand give one fixed, reseedable sequence of values from 0 to
 * kEngineRandMax, and that EngineRandFraction stays inside the range that follows from it.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

TEST(EngineRandom, ClassicSequenceFifteenBitsAndReseedable)
{
    EngineSrand(1);
    // These three values pin the generator to the classic seed-1 sequence.
    EXPECT_EQ(EngineRand(), 16838);
    EXPECT_EQ(EngineRand(), 5758);
    EXPECT_EQ(EngineRand(), 10113);

    EngineSrand(548485);
    int first[8];
    int highest = 0;
    for (int& v : first)
        v = EngineRand();
    for (int i = 0; i < 100000; ++i) {
        const int v = EngineRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kEngineRandMax);
        highest = std::max(highest, v);
    }
    // Draws reaching above 32000 show the whole 15-bit range is in use, not just a smaller band.
    EXPECT_GT(highest, 32000);
    EngineSrand(548485);
    for (int v : first)
        EXPECT_EQ(EngineRand(), v);
}

TEST(EngineRandom, FractionKeepsTheFifteenBitRange)
{
    // rand() % 100000 / 100000 with 15-bit output never exceeds 0.32767.
    EngineSrand(7);
    float highest = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float f = EngineRandFraction();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 0.32767f);
        highest = std::max(highest, f);
    }
    // A highest value above 0.32 shows the fraction actually reaches near its 0.32767 ceiling.
    EXPECT_GT(highest, 0.32f);
}
