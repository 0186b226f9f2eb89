/*
 * Pins down the conventions of Quaternion and Matrix4x4: left-handed axes, angles in degrees,
 * Euler turns applied as roll, then pitch, then yaw, and products whose right operand acts first.
 * Tests mostly run a table of cases through one operation and compare the result with known
 * vectors or with a rotation built by Euler, so the first test, which checks Euler against basis
 * vectors, underpins the later ones. Rotations are compared with SameRotation rather than
 * component by component, because a quaternion and its negation describe the same turn. Exact
 * equality is kept for results that must come out unrounded, such as identity.
 */
#include <gtest/gtest.h>

#include "platform/MathTestHelpers.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"

namespace {

const Quaternion YAW_90 = Quaternion::Euler(0.0f, 90.0f, 0.0f);

// The same rotation with the opposite sign. Angle and the interpolations must treat it like the
// original, although its components differ.
Quaternion Negated(Quaternion aQ) { return {-aQ.x, -aQ.y, -aQ.z, -aQ.w}; }

} // namespace

TEST(Quaternion, EulerRotatesBasisVectorsLeftHanded)
{
    struct Case {
        Vector3 euler, v, rotated;
    } cases[] = {
        {{0, 0, 90}, Vector3::right, Vector3::up},     {{0, 0, 90}, Vector3::up, Vector3::left},
        {{0, 90, 0}, Vector3::forward, Vector3::right}, {{0, 90, 0}, Vector3::right, Vector3::back},
        {{90, 0, 0}, Vector3::forward, Vector3::down},  {{90, 0, 0}, Vector3::up, Vector3::forward},
        {{0, 180, 0}, Vector3::forward, Vector3::back}, {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{0, 0, 0}, Vector3(1, 2, 3), Vector3(1, 2, 3)},
        // Z first, then X, then Y: each of these lands elsewhere under any other order.
        {{90, 90, 0}, Vector3::forward, Vector3::down}, {{0, 90, 90}, Vector3::right, Vector3::up},
        {{90, 0, 90}, Vector3::right, Vector3::forward},
    };
    for (const auto& c : cases) {
        // Take euler (90, 90, 0) on forward: pitch turns it down, and yaw leaves down alone. With
        // yaw first it would become right, which pitch leaves alone, so the table tells the two
        // orders apart.
        const Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(Near(q * c.v, c.rotated)) << testing::PrintToString(c.euler) << " * " << testing::PrintToString(c.v);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    }
    EXPECT_EQ(Quaternion::identity * Vector3(1, 2, 3), Vector3(1, 2, 3));
    EXPECT_EQ(Quaternion(), Quaternion::identity);
}

// Angles are compared modulo a full turn, since input may be negative or beyond 360: a pitch of
// -30 comes back as 330 and a roll of 720 as 0, and DeltaAngle sees no difference in either.
TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360)
{
    const Vector3 cases[] = {
        {0, 0, 0},        {10, 20, 30},      {-30, 45, 170},  {80, 300, 359},    {-80, -170, -10},
        {45, 180, 90},    {0, 359.5f, 0},    {89, 12, 34},    {-89, 200, 100},   {5, -5, 720},
        {30, 0, 0},       {0, 0, -45},       {60, 90, 0},     {1e-3f, 0, 0},
    };
    for (const auto& e : cases) {
        const Vector3 out = Quaternion::Euler(e).eulerAngles();
        const float tolerance = std::fabs(e.x) > 85.0f ? 0.05f : 1e-3f;  // yaw and roll blur near the poles
        // The range is half open, so a result that rounds up to exactly 360 fails too.
        for (float a : {out.x, out.y, out.z}) EXPECT_TRUE(a >= 0.0f && a < 360.0f) << testing::PrintToString(e);
        EXPECT_NEAR(Mathf::DeltaAngle(out.x, e.x), 0.0f, tolerance) << testing::PrintToString(out);
        EXPECT_NEAR(Mathf::DeltaAngle(out.y, e.y), 0.0f, tolerance) << testing::PrintToString(out);
        EXPECT_NEAR(Mathf::DeltaAngle(out.z, e.z), 0.0f, tolerance) << testing::PrintToString(out);
    }
    EXPECT_TRUE(Near(Quaternion::Euler(-30, 0, 0).eulerAngles(), Vector3(330, 0, 0), 1e-3f));
}

TEST(Quaternion, EulerAnglesBeyondThePolesGiveTheSameRotation)
{
    // Past 90 degrees of pitch the input angles cannot be expected back, because another triple
    // describes the same turn: (120, 10, 20) equals (60, 190, 200). The test therefore rebuilds a
    // rotation from the output and compares that.
    const Vector3 cases[] = {{120, 10, 20}, {180, 0, 0}, {-135, 45, 60}, {90, 30, 20}, {-90, 30, 20}, {270, 0, 45}};
    for (const auto& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 out = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(out), q, 0.05)) << testing::PrintToString(e) << " -> "
                                                                    << testing::PrintToString(out);
        // Pitch is reported in 0 to 90 or 270 to 360, never in the half that looks backwards; the
        // slack of 1e-3 allows for rounding at the poles.
        EXPECT_TRUE(out.x <= 90.0f + 1e-3f || out.x >= 270.0f - 1e-3f) << testing::PrintToString(out);
    }
    // At the pitch poles roll folds into yaw.
    EXPECT_EQ(Quaternion::Euler(90, 30, 20).eulerAngles().z, 0.0f);
    // With roll reported as 0, yaw has to carry both turns. Looking straight down, yaw 30 and roll
    // 20 combine to 30 - 20 = 10; looking straight up they combine to 30 + 20 = 50.
    EXPECT_EQ(Quaternion::Euler(-90, 30, 20).eulerAngles().z, 0.0f);
}

TEST(Quaternion, AngleAxisAndComposition)
{
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, Vector3::up) * Vector3::forward, Vector3::right));
    // The axis need not have unit length: (0, 5, 0) gives the same turn as up.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, Vector3(0, 5, 0)) * Vector3::forward, Vector3::right));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(-90.0f, Vector3::right), Quaternion::Euler(-90, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(120.0f, Vector3::one) * Quaternion::identity,
                             Quaternion::AngleAxis(120.0f, Vector3::one)));
    // A zero axis has no direction to turn about, so the angle is ignored and the result is
    // exactly identity.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity);
    // 120 degrees about the diagonal cycles the axes.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(120.0f, Vector3::one) * Vector3::right, Vector3::up));

    // Two general rotations that do not commute, so a swapped product would show.
    const Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 50, 60);
    const Vector3 v(1.0f, -2.0f, 0.5f);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));  // right operand applies first
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(a) * a, Quaternion::identity));
    // This quaternion has length 2, which checks Inverse on input that is not normalized.
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(Quaternion(0, 0, 2, 0)) * Quaternion(0, 0, 2, 0), Quaternion::identity));
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpUp)
{
    struct Case {
        Vector3 forward, up, euler;
    } cases[] = {
        {Vector3::forward, Vector3::up, {0, 0, 0}},    {Vector3::right, Vector3::up, {0, 90, 0}},
        {Vector3::back, Vector3::up, {0, 180, 0}},     {Vector3::left, Vector3::up, {0, 270, 0}},
        {Vector3(1, 0, 1), Vector3::up, {0, 45, 0}},   {Vector3(0, 1, 1), Vector3::up, {-45, 0, 0}},
        {Vector3(0, -3, 3), Vector3::up, {45, 0, 0}},  {Vector3::forward, Vector3::right, {0, 0, -90}},
        {Vector3::forward, Vector3::down, {0, 0, 180}}, {Vector3::right, Vector3(1, 1, 0), {0, 90, 0}},
        // Looking straight along up: the plain pitch onto it.
        {Vector3::up, Vector3::up, {-90, 0, 0}},       {Vector3::down, Vector3::up, {90, 0, 0}},
        {Vector3::zero, Vector3::up, {0, 0, 0}},
    };
    // Neither argument has to be normalized, and up need not be perpendicular to forward. For
    // forward = right and up = (1, 1, 0), only the part of up across forward counts, which is (0,
    // 1, 0), so the result matches plain up. A zero forward gives identity.
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.euler))) << testing::PrintToString(c.forward) << " up "
                                                                 << testing::PrintToString(c.up);
        // A zero forward has no direction to compare with; its row is covered by the check above
        // alone.
        if (c.forward != Vector3::zero) {
            EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized()));
        }
    }
    // Called with one argument, up defaults to Vector3::up.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), YAW_90));
    // The pitch of -90 is read back as 270, in the 0 to 360 range that eulerAngles uses.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up).eulerAngles(), Vector3(270, 0, 0), 1e-3f));
}

// The rows for opposite vectors are the delicate ones: their cross product is zero, so it offers
// no axis and one has to be chosen. Vectors that are parallel, such as (1, 2, 3) and (2, 4, 6), or
// nearly so must also give a unit quaternion.
TEST(Quaternion, FromToRotationTurnsFromOntoTo)
{
    struct Case {
        Vector3 from, to;
    } cases[] = {
        {Vector3::right, Vector3::up},  {Vector3::forward, Vector3::back}, {Vector3::up, Vector3::down},
        {Vector3::right, Vector3::left}, {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)}, {Vector3(1, 2, 3), Vector3(2, 4, 6)},
        {Vector3(0, 0, 1), Vector3(1e-4f, 0, 1)},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // Both sides are normalized because a rotation turns a vector but cannot change its
        // length.
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << testing::PrintToString(c.from) << " -> "
                                                                      << testing::PrintToString(c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // The shortest turn: its angle is the angle between the vectors.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::FromToRotation(Vector3::right, Vector3(1, 1, 0))),
                45.0f, 1e-3f);
    // A zero vector has no direction, so there is nothing to turn and the result is identity.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, AngleIsBetweenRotationsAndIgnoresSign)
{
    struct Case {
        Quaternion a, b;
        float angle;
    } cases[] = {
        {Quaternion::identity, YAW_90, 90.0f},
        {YAW_90, Negated(YAW_90), 0.0f},
        {Quaternion::identity, Quaternion::Euler(0, 180, 0), 180.0f},
        {Quaternion::identity, Quaternion::Euler(0, 270, 0), 90.0f},
        {Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 10.01f), 0.01f},
        {Quaternion::Euler(30, 0, 0), Quaternion::Euler(-30, 0, 0), 60.0f},
    };
    // Angles run from 0 to 180, so a yaw of 270 counts as 90 the short way round. The 0.01 degree
    // row guards small angles: the cosine of its half angle differs from 1 by about 4e-9, less
    // than a float can show, so an arc cosine taken in float would give 0 and miss the 2e-3
    // tolerance.
    for (const auto& c : cases) EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.angle, 2e-3f) << c.angle;
}

TEST(Quaternion, InterpolationTakesTheShortestPath)
{
    const Quaternion yaw45 = Quaternion::Euler(0, 45, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, YAW_90, 0.5f), yaw45));
    // The negated end has a negative dot product with identity. Unless one side is flipped first,
    // the path would go the long way round.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, Negated(YAW_90), 0.5f), yaw45));
    // Slerp clamps its factor to 1 and stops at 90 degrees, while SlerpUnclamped carries on to 2 *
    // 90 = 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, YAW_90, 2.0f), YAW_90));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, YAW_90, 2.0f), Quaternion::Euler(0, 180, 0)));
    // A yaw of 300 is -60 the short way, so halfway is -30 and not 150.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 300, 0), 0.5f),
                             Quaternion::Euler(0, -30, 0)));
    // Between equal ends the angle is zero, where the usual slerp formula would divide by its
    // sine.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(YAW_90, YAW_90, 0.3f), YAW_90));
    // Slerp turns at an even rate; Lerp only matches it at the ends and the middle.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 160, 0), 0.25f),
                             Quaternion::Euler(0, 40, 0)));
    // A quarter of the way to 160 degrees, blending components and normalizing gives about 34.5
    // degrees instead of 40, well outside the tolerance of 1.
    EXPECT_FALSE(SameRotation(Quaternion::Lerp(Quaternion::identity, Quaternion::Euler(0, 160, 0), 0.25f),
                              Quaternion::Euler(0, 40, 0), 1.0));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity, Negated(YAW_90), 0.5f), yaw45));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity, YAW_90, 5.0f), YAW_90));
    // Without normalizing, the blended components would have a squared length of only about 0.65
    // here.
    const Quaternion mid = Quaternion::Lerp(Quaternion::identity, Quaternion::Euler(0, 160, 0), 0.3f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);

    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, YAW_90, 30.0f), Quaternion::Euler(0, 30, 0)));
    // A step longer than the 90 degrees left must land exactly on the target and not overshoot it.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, YAW_90, 200.0f), YAW_90);
    // With no angle left to cover, the target comes back unchanged, with no division by the zero
    // angle.
    EXPECT_EQ(Quaternion::RotateTowards(YAW_90, YAW_90, 5.0f), YAW_90);
}

TEST(Quaternion, NormalizeKeepsDirectionAndRescuesZero)
{
    const Quaternion q = Quaternion(0.0f, 2.0f, 0.0f, 2.0f).normalized();
    EXPECT_NEAR(q.y, 0.70710678f, 1e-6f);
    EXPECT_NEAR(q.w, 0.70710678f, 1e-6f);
    // A zero quaternion cannot be scaled to unit length, so identity takes its place.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity);
    Quaternion r(0.0f, 0.0f, 3.0f, 4.0f);
    // The member form works in place, unlike the static Normalize and normalized(), which return
    // the result. Here the length is 5, giving 3 / 5 = 0.6 and 4 / 5 = 0.8.
    r.Normalize();
    EXPECT_NEAR(r.z, 0.6f, 1e-6f);
    EXPECT_NEAR(r.w, 0.8f, 1e-6f);
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation)
{
    struct Case {
        Vector3 position, euler, scale, point;
    } cases[] = {
        {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}},
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}},
        {{5, 0, -2}, {0, 0, 90}, {2, 3, 4}, {1, 1, 1}},
        {{-1, 4, 2}, {10, 20, 30}, {0.5f, 2, -1}, {3, -2, 1}},
    };
    for (const auto& c : cases) {
        const Quaternion r = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, r, c.scale);
        // For the third row, scaling (1, 1, 1) gives (2, 3, 4), the roll of 90 turns that into
        // (-3, 2, 4), and adding the position (5, 0, -2) ends at (2, 2, 2).
        const Vector3 expected = c.position + r * Vector3::Scale(c.scale, c.point);
        EXPECT_TRUE(Near(m.MultiplyPoint(c.point), expected)) << testing::PrintToString(c.point);
        // The 3x4 form agrees with the full one because the bottom row of a TRS matrix is 0, 0, 0,
        // 1, which makes the divisor 1.
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(c.point), expected)) << testing::PrintToString(c.point);
        // A vector is a direction, so it is scaled and rotated but not moved.
        EXPECT_TRUE(Near(m.MultiplyVector(c.point), r * Vector3::Scale(c.scale, c.point)));
        EXPECT_EQ(m.GetPosition(), c.position);

        const Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(Near(inv.MultiplyPoint(m.MultiplyPoint(c.point)), c.point));
        // Multiplying back to identity checks the whole inverse, including the row with uneven and
        // negative scale; no scale in the table is zero, so an inverse exists.
        const Matrix4x4 product = m * inv;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                EXPECT_NEAR(product(row, col), Matrix4x4::identity(row, col), 1e-5f) << row << "," << col;
    }
}

TEST(Matrix4x4, ParentTimesChildPlacesAChildInTheWorld)
{
    // The child's origin (0, 0, 1) is doubled to (0, 0, 2), turned by the yaw to (2, 0, 0) and
    // moved by 10, which gives (12, 0, 0).
    const Matrix4x4 parent = Matrix4x4::TRS({10, 0, 0}, YAW_90, {2, 2, 2});
    const Matrix4x4 child = Matrix4x4::TRS({0, 0, 1}, Quaternion::identity, Vector3::one);
    // The child sits one unit ahead of a parent facing right at double scale.
    EXPECT_TRUE(Near((parent * child).MultiplyPoint(Vector3::zero), Vector3(12, 0, 0)));
    // The matrix product must equal applying the child first and the parent second.
    EXPECT_TRUE(Near((parent * child).MultiplyPoint({0, 1, 0}), parent.MultiplyPoint(child.MultiplyPoint({0, 1, 0}))));
    EXPECT_EQ(Matrix4x4::identity * parent, parent);
    EXPECT_EQ(Matrix4x4::Translate({1, 2, 3}).MultiplyPoint({1, 1, 1}), Vector3(2, 3, 4));
    // A zero scale on x flattens space and cannot be undone, so inverse() reports it with the zero
    // matrix.
    EXPECT_EQ(Matrix4x4::TRS({1, 2, 3}, Quaternion::identity, {0, 1, 1}).inverse(), Matrix4x4::zero);
}
