/*
 * Pins down the scalar math helpers at their edges: ties, saturation, clamping, signed zero,
 * wrapping and the seam at 360 degrees. Where a table is used, its inputs run through one or more
 * related functions and a failure prints the input that caused it. The tests call the functions
 * directly and share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Mathf.h"

// The allowed gap grows with the operands: 0.5 passes at 1e6, while 0.00001 already fails at 1.
// Near zero it shrinks so far that even 1e-40 counts as different from 0.
TEST(Mathf, ApproximatelyIsRelativeForLargeValuesAndTightNearZero)
{
    struct Case {
        float a, b;
        bool expected;
    } cases[] = {
        {1.0f, 1.0f + 1e-7f, true},   {1.0f, 1.00001f, false},     {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},   {0.0f, Mathf::Epsilon, true}, {0.0f, 1e-40f, false},
        {-3.0f, -3.0f, true},         {0.1f + 0.2f, 0.3f, true},   {1.0f, -1.0f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Converting an out-of-range
// float or NaN to int is undefined in C++, so the functions must catch those inputs first: they
// end at the int limits, and NaN gives 0.
TEST(Mathf, RoundingToIntTiesToEvenAndSaturates)
{
    struct Case {
        float value;
        int round, floor, ceil;
    } cases[] = {
        {0.5f, 0, 0, 1},   {1.5f, 2, 1, 2},    {2.5f, 2, 2, 3},    {3.5f, 4, 3, 4},     {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {2.49f, 2, 2, 3},  {2.51f, 3, 2, 3},    {-2.0f, -2, -2, -2},
        {1e10f, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {-1e10f, std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
        {std::nanf(""), 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(Mathf, InterpolationClampsExceptUnclamped)
{
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
    // Reversed bounds work too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // equal bounds: no division by zero
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625 of the way from 0 to 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);  // never overshoots
}

TEST(Mathf, ClampAndSign)
{
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 3.0f), 1.5f);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.1f), 1.0f);
    // Zero counts as positive, and so does negative zero; the result is never 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, 3.14159265f, 1e-6f);
    EXPECT_NEAR(Mathf::Rad2Deg * Mathf::PI, 180.0f, 1e-4f);
}

// For length 3, Repeat maps -1 to 2, one below the top. PingPong has a period of 6, so -1 lies at
// 5 on the way back down, which is 1. At exactly 3, Repeat has restarted at 0 while PingPong
// stands at its peak.
TEST(Mathf, RepeatAndPingPongWrapNegativeTimeFromTheTop)
{
    struct Case {
        float t, length, repeat, pingPong;
    } cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 1.0f},  {3.0f, 3.0f, 0.0f, 3.0f}, {4.0f, 3.0f, 1.0f, 2.0f},
        {7.0f, 3.0f, 1.0f, 1.0f}, {-1.0f, 3.0f, 2.0f, 1.0f}, {6.5f, 3.0f, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
}

// A half turn can go either way; it comes out as +180 whichever sign the target has.
TEST(Mathf, AnglesTakeTheShortWayRound)
{
    struct Case {
        float current, target, delta;
    } cases[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f},
        {0.0f, 540.0f, 180.0f},  {-30.0f, 30.0f, 60.0f}, {720.0f, 5.0f, 5.0f},   {90.0f, 90.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;

    // The result is the start plus a share of the shortest difference and is not wrapped: 350 +
    // 0.5 * 20 = 360, and below 10 - 20 = -10 once the factor 2 is clamped to 1.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // A step larger than the 20 degree gap returns the target as given, 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);

    struct Wrap {
        float in, out;
    } wraps[] = {{0.0f, 0.0f}, {360.0f, 0.0f}, {-90.0f, 270.0f}, {725.0f, 5.0f}, {-1e-8f, 0.0f}, {359.5f, 359.5f}};
    for (const auto& w : wraps) {
        const float a = Mathf::NormalizeAngle(w.in);
        EXPECT_NEAR(a, w.out, 1e-4f) << w.in;
        // The range excludes 360. For -1e-8 that needs care, since adding 360 in float rounds to
        // exactly 360, which must still become 0.
        EXPECT_TRUE(a >= 0.0f && a < 360.0f) << w.in;
    }
}
