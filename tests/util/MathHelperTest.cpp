/*
 * Pins the edge rules of the MathHelper functions: which bounds are inclusive, who wins a tie,
 * what is clamped and what runs past its ends. The tests share no state of their own. Picked or
 * clamped values are compared with EXPECT_EQ, interpolated ones with EXPECT_FLOAT_EQ, which allows
 * a few units in the last place.
 */
#include <gtest/gtest.h>

#include "util/MathHelper.h"

TEST(MathHelper, ComparisonsAndTheirBounds)
{
    // 1, 1.5 and 0.5 are exact in binary, so the difference is exactly the tolerance and the check
    // really sits on the boundary.
    EXPECT_TRUE(MathHelper::Equal(1.0f, 1.5f, 0.5f));  // inclusive tolerance
    EXPECT_FALSE(MathHelper::Equal(1.0f, 1.51f, 0.5f));
    EXPECT_TRUE(MathHelper::Equal(-2.0f, -2.0f, 0.0f));

    EXPECT_FALSE(MathHelper::InRange(1.0f, 1.0f, 2.0f));  // exclusive bounds
    EXPECT_FALSE(MathHelper::InRange(2.0f, 1.0f, 2.0f));
    EXPECT_TRUE(MathHelper::InRange(1.5f, 1.0f, 2.0f));

    EXPECT_EQ(MathHelper::Closest(5.0f, 4.0f, 6.0f), 6.0f);  // a tie goes to the second
    EXPECT_EQ(MathHelper::Closest(4.4f, 4.0f, 6.0f), 4.0f);
    EXPECT_EQ(MathHelper::Closest(5.9f, 4.0f, 6.0f), 6.0f);
}

TEST(MathHelper, ClampingHelpers)
{
    // The limit works on both sides of zero: 5 with a limit of 3 gives 3, and -5 gives -3.
    struct Case {
        float value, limit, expected;
    } limits[] = {{5, 3, 3}, {-5, 3, -3}, {2, 3, 2}, {-3, 3, -3}};
    for (const auto& c : limits) EXPECT_EQ(MathHelper::Limit(c.value, c.limit), c.expected) << c.value;

    EXPECT_EQ(MathHelper::TrimToRange(5, 0, 1), 1);
    EXPECT_EQ(MathHelper::TrimToRange(-5, 0, 1), 0);
    EXPECT_EQ(MathHelper::TrimToRange(0.5f, 0, 1), 0.5f);
    // Upper tested first: with crossed bounds the upper one wins.
    EXPECT_EQ(MathHelper::TrimToRange(5, 10, 1), 1);

    EXPECT_EQ(MathHelper::Max(2.5f, -1.0f), 2.5f);
    EXPECT_EQ(MathHelper::Min(2.5f, -1.0f), -1.0f);
    EXPECT_EQ(MathHelper::Max(3, 7), 7);
    EXPECT_EQ(MathHelper::Min(3, 7), 3);
}

TEST(MathHelper, InterpolationIsNotClampedUnlessAsked)
{
    // Start + (end - start) * t: for t = 2 that is 10 + 10 * 2 = 30, past the end. The clamped
    // form acts as if t were held to 0..1 and stops at 20.
    EXPECT_FLOAT_EQ(MathHelper::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(MathHelper::Lerp(10, 20, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(MathHelper::Lerp(10, 20, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathHelper::LerpClamped(10, 20, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(MathHelper::LerpClamped(10, 20, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(MathHelper::LerpClamped(10, 20, 0.5f), 15.0f);
    // The inverse gives back t: (15 - 10) / (20 - 10) = 0.5, and 30 gives 2, again not clamped.
    EXPECT_FLOAT_EQ(MathHelper::LerpInv(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(MathHelper::LerpInv(10, 20, 30), 2.0f);
    // The value comes first, then the source interval, then the target: 5 is halfway through
    // 0..10, so it lands halfway through 100..200. A target that runs downwards works too.
    EXPECT_FLOAT_EQ(MathHelper::Remap(5, 0, 10, 100, 200), 150.0f);
    EXPECT_FLOAT_EQ(MathHelper::Remap(20, 0, 10, 100, 200), 300.0f);
    EXPECT_FLOAT_EQ(MathHelper::Remap(0, 0, 10, 200, 100), 200.0f);
    EXPECT_FLOAT_EQ(MathHelper::Distance(3, 4), 5.0f);
}

TEST(MathHelper, VectorFormsApplyTheFloatRuleToEveryComponent)
{
    EXPECT_TRUE(MathHelper::Equal(Vector2(1, 2), Vector2(1.5f, 1.5f), 0.5f));
    EXPECT_FALSE(MathHelper::Equal(Vector2(1, 2), Vector2(1, 2.6f), 0.5f));  // y alone fails
    EXPECT_TRUE(MathHelper::Equal(Vector3(1, 2, 3), Vector3(1, 2, 3.5f), 0.5f));
    EXPECT_FALSE(MathHelper::Equal(Vector3(1, 2, 3), Vector3(1, 2, 3.6f), 0.5f));  // z alone fails

    // The same t goes to both components: x is 0 + 10 * 1.5 = 15 and y is 10 + 10 * 1.5 = 25.
    const Vector2 mid = MathHelper::Lerp(Vector2(0, 10), Vector2(10, 20), 1.5f);
    EXPECT_FLOAT_EQ(mid.x, 15.0f);
    EXPECT_FLOAT_EQ(mid.y, 25.0f);
    EXPECT_FLOAT_EQ(MathHelper::Distance(Vector2(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(MathHelper::Distance(Vector2(1, 1), Vector2(4, 5)), 5.0f);
}

TEST(MathHelper, ResizeFitsOneSide)
{
    // One scale is applied to both sides, so the shape is kept: 400 x 100 is too wide, the scale
    // is 200 / 400 = 0.5, and the result is 200 x 50. Height sets the scale only when the width is
    // below its limit; otherwise the result may stay taller than maxH, as 200 x 500 does.
    struct Case {
        const char* name;
        float w, h, maxW, maxH, outW, outH;
    } cases[] = {
        {"fits", 100, 50, 200, 200, 100, 50},
        {"exact fit", 200, 200, 200, 200, 200, 200},
        {"too wide", 400, 100, 200, 200, 200, 50},
        {"too tall", 100, 400, 200, 200, 50, 200},
        {"both too large: width decides", 400, 1000, 200, 200, 200, 500},
        {"width at the limit, height over", 200, 400, 200, 200, 200, 400},
    };
    for (const auto& c : cases) {
        const Vector2 r = MathHelper::Resize(c.w, c.h, c.maxW, c.maxH);
        EXPECT_FLOAT_EQ(r.x, c.outW) << c.name;
        EXPECT_FLOAT_EQ(r.y, c.outH) << c.name;
    }
}
