/*
 * Checks the 2D and 3D vector types against hand-worked values, from arithmetic and lengths to
 * angles, interpolation and conversion. Results that are exact in floating point are compared with
 * ==, while those that pass through a square root or trigonometry get a tolerance. Degenerate
 * input such as a zero vector must give a defined result, not a NaN.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/Vector3.h"
#include "platform/MathTestHelpers.h"

TEST(Vector2, ArithmeticIsComponentWise)
{
    const Vector2 a(1.0f, 2.0f), b(3.0f, -4.0f);
    EXPECT_EQ(a + b, Vector2(4.0f, -2.0f));
    EXPECT_EQ(a - b, Vector2(-2.0f, 6.0f));
    EXPECT_EQ(a * 2.0f, Vector2(2.0f, 4.0f));
    EXPECT_EQ(2.0f * a, Vector2(2.0f, 4.0f));
    EXPECT_EQ(b / 2.0f, Vector2(1.5f, -2.0f));
    EXPECT_EQ(a * b, Vector2(3.0f, -8.0f));
    EXPECT_EQ(Vector2::Scale(a, b), Vector2(3.0f, -8.0f));
    EXPECT_EQ(b / a, Vector2(3.0f, -2.0f));
    EXPECT_EQ(-a, Vector2(-1.0f, -2.0f));
    EXPECT_EQ(Vector2::Min(a, b), Vector2(1.0f, -4.0f));
    EXPECT_EQ(Vector2::Max(a, b), Vector2(3.0f, 2.0f));
    Vector2 c = a;
    c += b;
    c *= 2.0f;
    // The sum (4,-2) is doubled in place; a itself is const and stays unchanged.
    EXPECT_EQ(c, Vector2(8.0f, -4.0f));
    // Equality is exact; computed values go through Approximately.
    EXPECT_NE(Vector2(1.0f, 0.0f), Vector2(1.0f + 1e-6f, 0.0f));
    // The tolerance must lie between these two cases: a difference of 1e-6 is accepted and one of
    // 1e-3 is not.
    EXPECT_TRUE(Vector2::Approximately(Vector2(1.0f, 0.0f), Vector2(1.0f + 1e-6f, 0.0f)));
    EXPECT_FALSE(Vector2::Approximately(Vector2(1.0f, 0.0f), Vector2(1.001f, 0.0f)));
    // These two checks run at compile time, so the constants, +, == and Perpendicular must stay
    // constexpr. The second also fixes the direction of Perpendicular as a counter-clockwise
    // quarter turn.
    static_assert(Vector2::up + Vector2::right == Vector2::one);
    static_assert(Vector2::Perpendicular(Vector2::right) == Vector2::up);
}

TEST(Vector2, LengthsAndDirections)
{
    const Vector2 v(3.0f, 4.0f);
    EXPECT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    EXPECT_TRUE(Near(v.normalized(), Vector2(0.6f, 0.8f)));
    EXPECT_EQ(Vector2::zero.normalized(), Vector2::zero);
    // A length this small counts as zero, so normalizing gives the zero vector and not a unit
    // vector made from noise.
    EXPECT_EQ(Vector2(1e-7f, 0.0f).normalized(), Vector2::zero);
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2(1.0f, 1.0f), Vector2(4.0f, 5.0f)), 5.0f);
    EXPECT_EQ(Vector2::Dot(Vector2::right, Vector2::up), 0.0f);
    // Length 5 is cut to 2 by scaling with 0.4, which keeps the direction; a limit of 6 leaves the
    // vector exactly as it was.
    EXPECT_TRUE(Near(Vector2::ClampMagnitude(v, 2.0f), Vector2(1.2f, 1.6f)));
    EXPECT_EQ(Vector2::ClampMagnitude(v, 6.0f), v);
    // Only the part along the normal flips: (1,-1) - 2 * (-1) * (0,1) = (1,1).
    EXPECT_TRUE(Near(Vector2::Reflect(Vector2(1.0f, -1.0f), Vector2::up), Vector2(1.0f, 1.0f)));
}

TEST(Vector2, AnglesAreUnsignedOrCounterClockwisePositive)
{
    struct Case {
        Vector2 from, to;
        // The signed angle is positive counter-clockwise, so swapping right and up changes only
        // its sign. Opposite vectors give +180, not -180, and a zero vector gives 0 for both
        // angles.
        float angle, signedAngle;
    } cases[] = {
        {Vector2::right, Vector2::up, 90.0f, 90.0f},
        {Vector2::up, Vector2::right, 90.0f, -90.0f},
        {Vector2::right, Vector2::left, 180.0f, 180.0f},
        {Vector2::right, Vector2(2.0f, 0.0f), 0.0f, 0.0f},
        {Vector2::right, Vector2(1.0f, -1.0f), 45.0f, -45.0f},
        {Vector2::zero, Vector2::up, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f) << testing::PrintToString(c.to);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f) << testing::PrintToString(c.to);
    }
}

TEST(Vector2, LerpAndMoveTowardsNeverOvershoot)
{
    const Vector2 a(0.0f, 0.0f), b(10.0f, 20.0f);
    EXPECT_EQ(Vector2::Lerp(a, b, 0.5f), Vector2(5.0f, 10.0f));
    // Lerp clamps its factor to 0..1, so 2 ends at b and -1 at a, while LerpUnclamped carries on
    // past b to (20,40).
    EXPECT_EQ(Vector2::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector2::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector2::LerpUnclamped(a, b, 2.0f), Vector2(20.0f, 40.0f));
    EXPECT_TRUE(Near(Vector2::MoveTowards(a, Vector2(10.0f, 0.0f), 3.0f), Vector2(3.0f, 0.0f)));
    // The distance is about 22.4, so a step of 100 must land exactly on b. Starting at the target
    // must also return it, though there is no direction to move in.
    EXPECT_EQ(Vector2::MoveTowards(a, b, 100.0f), b);
    EXPECT_EQ(Vector2::MoveTowards(b, b, 1.0f), b);
}

TEST(Vector3, CrossFollowsTheLeftHandedBasis)
{
    struct Case {
        // Swapping the operands flips the result, and parallel vectors give zero. The last row
        // works out as (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3,6,-3).
        Vector3 a, b, cross;
    } cases[] = {
        {Vector3::right, Vector3::up, Vector3::forward},
        {Vector3::up, Vector3::forward, Vector3::right},
        {Vector3::forward, Vector3::right, Vector3::up},
        {Vector3::up, Vector3::right, Vector3::back},
        {Vector3(1, 2, 3), Vector3(1, 2, 3), Vector3::zero},
        {Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(-3, 6, -3)},
    };
    for (const auto& c : cases) EXPECT_EQ(Vector3::Cross(c.a, c.b), c.cross) << testing::PrintToString(c.a);
    EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
}

TEST(Vector3, ProjectionsAndAngles)
{
    const Vector3 v(3.0f, 4.0f, 5.0f);
    // The target need not have unit length: the dot product 8 over the squared length 4 gives 2,
    // and 2 * (0,2,0) is (0,4,0).
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f)));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(3.0f, 0.0f, 5.0f)));
    // A zero vector has no direction, so nothing projects onto it, and as a plane normal it
    // removes nothing.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up), Vector3(1.0f, 1.0f, 0.0f)));

    struct Case {
        // The axis decides the sign: forward to right is +90 about up but -90 about down. The
        // unsigned angle ignores it.
        Vector3 from, to, axis;
        float angle, signedAngle;
    } cases[] = {
        {Vector3::forward, Vector3::right, Vector3::up, 90.0f, 90.0f},
        {Vector3::forward, Vector3::left, Vector3::up, 90.0f, -90.0f},
        {Vector3::forward, Vector3::right, Vector3::down, 90.0f, -90.0f},
        {Vector3::forward, Vector3::back, Vector3::up, 180.0f, 180.0f},
        {Vector3::forward, Vector3(1.0f, 0.0f, 1.0f), Vector3::up, 45.0f, 45.0f},
        {Vector3::zero, Vector3::up, Vector3::up, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f) << testing::PrintToString(c.to);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f) << testing::PrintToString(c.to);
    }
}

TEST(Vector3, LengthsInterpolationAndConversions)
{
    EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).magnitude(), 7.0f);
    EXPECT_TRUE(Near(Vector3(2.0f, 3.0f, 6.0f).normalized(), Vector3(2.0f / 7, 3.0f / 7, 6.0f / 7)));
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero, Vector3(2.0f, 3.0f, 6.0f)), 7.0f);
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0.0f, 0.0f, 10.0f), 2.5f), Vector3(0.0f, 0.0f, 2.5f)));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, 3.0f), Vector3::one);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, -1.0f), -Vector3::one);
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero, Vector3(0.0f, 0.0f, 10.0f), 4.0f), Vector3(0.0f, 0.0f, 4.0f)));
    // The distance is about 1.73, less than the step of 2, so the move ends exactly on the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3::one, 2.0f), Vector3::one);
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(2, 5, 4));
    // Worked through: (1,2,3) + (2,2,2) - (0,0,3) = (3,4,2).
    EXPECT_EQ(Vector3(1, 2, 3) + Vector3(1, 1, 1) * 2.0f - Vector3(0, 0, 6) / 2.0f, Vector3(3, 4, 2));
    EXPECT_EQ(Vector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).ToVector2(), Vector2(1.0f, 2.0f));
    // Guards the constructor's explicit keyword; the explicit form above fills z with 0, and
    // ToVector2 drops z.
    static_assert(!std::is_convertible_v<Vector2, Vector3>, "2D to 3D must be spelled out");
}
