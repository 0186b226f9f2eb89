/*
 * Pins integer money arithmetic that stops at INT_MAX and INT_MIN instead of wrapping, and that
 * gives whole amounts where a factor or a percentage leaves a fraction.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "util/MoneyMath.h"

TEST(MoneyMath, SumsAndScalingsSaturateInsteadOfWrapping)
{
    struct Case {
        const char* what;
        // Computed while the table is built; the loop only compares.
        int got;
        int expected;
    };
    // 1 << 20 times 1 << 12 is 2^32, too big for an int, so the top is returned. 50 percent of 5
    // is 2.5 and goes to 2, of 7 is 3.5 and goes to 4: a half goes to the even neighbour.
    const Case cases[] = {
        {"add", MoneyMath::Add(40, 2), 42},
        {"add past the top", MoneyMath::Add(INT_MAX - 5, 10), INT_MAX},
        {"add past the bottom", MoneyMath::Add(INT_MIN + 5, -10), INT_MIN},
        {"multiply", MoneyMath::Multiply(155, 5), 775},
        {"multiply past the top", MoneyMath::Multiply(1 << 20, 1 << 12), INT_MAX},
        {"multiply past the bottom", MoneyMath::Multiply(-(1 << 20), 1 << 12), INT_MIN},
        {"scale rounds", MoneyMath::Scale(100, 1.404928f), 140},
        {"scale past the top", MoneyMath::Scale(2000000000, 1.12f), INT_MAX},
        {"scale by infinity", MoneyMath::Scale(1, std::numeric_limits<float>::infinity()), INT_MAX},
        {"half of 300", MoneyMath::Percent(300, 50), 150},
        {"half of 5 rounds to even", MoneyMath::Percent(5, 50), 2},
        {"half of 7 rounds to even", MoneyMath::Percent(7, 50), 4},
        {"percent of the top", MoneyMath::Percent(INT_MAX, 200), INT_MAX},
        {"clamp", MoneyMath::Clamp(5'000'000'000LL), INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}
