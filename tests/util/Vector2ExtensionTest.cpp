/*
 * Checks that the Vector2 helpers replace a single component, round halves to the even neighbour,
 * and cut off fractions within the 32-bit integer range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/Vector2Extension.h"

TEST(Vector2Extension, SetReplacesOneComponent)
{
    EXPECT_EQ(Vector2Extension::SetX({1, 2}, 5), Vector2(5, 2));
    EXPECT_EQ(Vector2Extension::SetY({1, 2}, 5), Vector2(1, 5));
}

TEST(Vector2Extension, RoundSendsHalvesToEven)
{
    struct Case {
        float in, out;
    } cases[] = {{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {3.5f, 4.0f},  {-0.5f, 0.0f}, {-1.5f, -2.0f},
                 {-2.5f, -2.0f}, {2.4f, 2.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f}, {1e9f, 1e9f}};
    for (const auto& c : cases) {
        // The -0.5 case may come back as negative zero, which still equals 0.
        EXPECT_EQ(Vector2Extension::Round({c.in, 0}).x, c.out) << c.in;
        EXPECT_EQ(Vector2Extension::Round({0, c.in}).y, c.out) << c.in;
    }
    EXPECT_EQ(Vector2Extension::Round({0.5f, 1.5f}), Vector2(0, 2));
}

TEST(Vector2Extension, FloorTruncatesTowardsZeroAndSaturates)
{
    EXPECT_EQ(Vector2Extension::Floor({-1.5f, 1.9f}), Vector2(-1, 1));
    EXPECT_EQ(Vector2Extension::Floor({-0.9f, 0.0f}), Vector2(0, 0));
    // Out of the 32-bit range: clamped rather than undefined.
    const Vector2 big = Vector2Extension::Floor({1e20f, -1e20f});
    // A float cannot hold 2147483647; the literal itself becomes 2147483648.
    EXPECT_EQ(big.x, 2147483647.0f);
    EXPECT_EQ(big.y, -2147483648.0f);
    const Vector2 nan = Vector2Extension::Floor({std::numeric_limits<float>::quiet_NaN(), 3.0f});
    // NaN turns into 0 and leaves the other component alone. A NaN left in place would fail here,
    // as it equals nothing.
    EXPECT_EQ(nan, Vector2(0, 3));
}
