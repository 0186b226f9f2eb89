/*
 * Checks the level arithmetic and the animation table of CharacterData on plain objects, without a
 * scene. Health, damage and reward are a base value times 1.12 to the power of level - 1, rounded
 * to an int and held within its limits. Speed stays at its base, and animation names are looked up
 * row by row.
 */
#include <gtest/gtest.h>

#include <climits>

#include "battle/CharacterData.h"

TEST(CharacterData, HealthDamageAndRewardGrowTwelvePercentPerLevelRoundedHalfToEven)
{
    struct Case {
        int base;
        int level;
        int expected;
    };
    // Level 1 is the base itself. Base 10 at level 3 is 10 * 1.12 * 1.12 = 12.544, so 13; level 0
    // divides once, 100 / 1.12 = 89.29, so 89. Level INT_MIN expects 0, although level - 1 does
    // not fit an int there.
    const Case cases[] = {
        {10, 0, 9},    {10, 1, 10},   {10, 2, 11},   {10, 3, 13},   {10, 5, 16},    {10, 10, 28},  {10, 20, 86},
        {50, 0, 45},   {50, 1, 50},   {50, 2, 56},   {50, 3, 63},   {50, 5, 79},    {50, 10, 139}, {50, 20, 431},
        {100, 0, 89},  {100, 1, 100}, {100, 2, 112}, {100, 3, 125}, {100, 5, 157},  {100, 10, 277}, {100, 20, 861},
        {100, -1, 80}, {0, 50, 0},    {-10, 2, -11},
        // Far levels stop at the 32-bit limits instead of wrapping; an infinite factor times 0 is still 0.
        {100, 200, INT_MAX}, {INT_MAX, 2, INT_MAX}, {-100, 200, INT_MIN}, {0, 100000, 0}, {100, INT_MIN, 0},
        {100, INT_MAX, INT_MAX},
    };
    CharacterData data;
    for (const Case& c : cases) {
        // One base goes into the three fields, so the three getters must agree on one expected
        // value.
        data.baseHealth = data.baseDamage = data.baseRewardAmount = c.base;
        EXPECT_EQ(data.GetHealth(c.level), c.expected) << c.base << " at level " << c.level;
        EXPECT_EQ(data.GetDamage(c.level), c.expected) << c.base << " at level " << c.level;
        EXPECT_EQ(data.GetRewardAmount(c.level), c.expected) << c.base << " at level " << c.level;
    }
}

TEST(CharacterData, TheSharedFactorIsUnroundedAndSpeedIgnoresTheLevel)
{
    EXPECT_FLOAT_EQ(CharacterData::GetParamByLevel(100, 1), 100.0f);
    EXPECT_FLOAT_EQ(CharacterData::GetParamByLevel(100, 2), 112.0f);
    // The float keeps the fraction that the int getters round away.
    EXPECT_NEAR(CharacterData::GetParamByLevel(10, 3), 12.544f, 1e-4f);
    EXPECT_NEAR(CharacterData::GetParamByLevel(100, 0), 89.2857f, 1e-3f);

    CharacterData data;
    data.baseSpeed = 1.5f;
    for (int level : {-3, 0, 1, 7, 1000}) EXPECT_FLOAT_EQ(data.GetSpeed(level), 1.5f);
}

TEST(CharacterData, AnimationNamesMapByExactLogicalNameFirstRowWinning)
{
    CharacterData data;
    // The two "walk" rows have different clips, which shows which row wins. A miss gives nullopt
    // and not the name that was asked for.
    data.animations = {{"idle", "Idle_01"}, {"walk", "Run"}, {"walk", "Walk_Slow"}, {"attack", "Hit"}};
    EXPECT_EQ(data.GetSkeletonAnimationName("idle"), "Idle_01");
    EXPECT_EQ(data.GetSkeletonAnimationName("walk"), "Run");
    EXPECT_EQ(data.GetSkeletonAnimationName("death"), std::nullopt);
    EXPECT_EQ(data.GetSkeletonAnimationName("Idle"), std::nullopt);
    EXPECT_EQ(data.GetSkeletonAnimationName(""), std::nullopt);
}
