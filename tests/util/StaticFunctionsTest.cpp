#include <gtest/gtest.h>

#include <climits>

#include "util/StaticFunctions.h"

TEST(StaticFunctions, LinearMapsAndFallsBackToTheMeanForAFlatInterval)
{
    EXPECT_FLOAT_EQ(StaticFunctions::Linear(5, 0, 10, 0, 100), 50.0f);
    EXPECT_FLOAT_EQ(StaticFunctions::Linear(20, 0, 10, 0, 100), 200.0f);  // not clamped
    EXPECT_FLOAT_EQ(StaticFunctions::Linear(-5, 0, 10, 100, 0), 150.0f);
    for (float x : {-100.0f, 0.0f, 3.0f, 1e6f}) EXPECT_FLOAT_EQ(StaticFunctions::Linear(x, 3, 3, 10, 20), 15.0f);
}

TEST(StaticFunctions, RoundToGoesTowardsZero)
{
    struct Case {
        int value, roundValue, expected;
    } cases[] = {
        {17, 5, 15},  {-17, 5, -15}, {15, 5, 15},   {4, 5, 0},          {-4, 5, 0},
        {17, -5, 15}, {0, 7, 0},     {17, 0, 17},   {INT_MIN, -1, INT_MIN}, {INT_MAX, 1, INT_MAX},
        {INT_MIN, 10, -2147483640},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaticFunctions::RoundTo(c.value, c.roundValue), c.expected) << c.value << " " << c.roundValue;
}
