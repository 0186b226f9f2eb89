/*
 * Pins the short text that IntExtension makes of an amount, and its table of unit suffixes. The
 * decimal separator is either passed to Round or taken from a setting that outlives the call, so
 * the fixture resets Context around each test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/Context.h"
#include "util/IntExtension.h"
#include "util/NumberCulture.h"

class IntExtensionTest : public ::testing::Test {
protected:
    void SetUp() override { Context::Reset(); }
    void TearDown() override { Context::Reset(); }
};

TEST_F(IntExtensionTest, ShortAmountTexts)
{
    // 1234 is 1.234 thousand, cut to 1.2; 1050 is cut to 1.0, and a zero fraction is dropped,
    // leaving 1k. -16777217 does not fit a 32-bit float exactly, so its full text shows that
    // negative amounts bypass the float.
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {899, "899"},
        {900, "0.9k"},  // the next unit starts at 900
        {999, "0.9k"},  // cut, never rounded up
        {1000, "1k"},
        {1050, "1k"},
        {1234, "1.2k"},
        {1999, "1.9k"},
        {12345, "12.3k"},
        {100000, "100k"},
        {899999, "899.9k"},
        {900000, "0.9M"},
        {999999, "0.9M"},
        {1000000, "1M"},
        {900000000, "0.9B"},
        {999999999, "1B"},  // the amount is a 32-bit float first, and 999999999 is 1e9 there
        {INT_MAX, "2.1B"},
        {-1, "-1"},
        {-1500, "-1500"},  // negative amounts are never scaled
        {-16777217, "-16777217"},
        {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(IntExtension::Round(c.value), c.text) << c.value;
}

TEST_F(IntExtensionTest, FractionsUseThePlayersDecimalSeparator)
{
    EXPECT_EQ(IntExtension::Round(1234, ","), "1,2k");
    EXPECT_EQ(IntExtension::Round(1000, ","), "1k");
    EXPECT_EQ(IntExtension::Round(899, ","), "899");

    // Without a second argument Round reads this setting; Reset brings the point back.
    NumberCulture::SetDecimalSeparator(",");
    EXPECT_EQ(IntExtension::Round(1234), "1,2k");
    EXPECT_EQ(IntExtension::Round(900000), "0,9M");
    Context::Reset();
    EXPECT_EQ(IntExtension::Round(1234), "1.2k");
}

TEST_F(IntExtensionTest, SuffixTableRunsThroughTwoLetterUnits)
{
    // Two-letter units start at 5: aa is 5, az is 5 + 25 = 30, ba is 31 and bz is 56. An index
    // outside 0 to 56 gives an empty suffix.
    struct Case {
        int index;
        const char* suffix;
    } cases[] = {{0, ""},   {1, "k"},   {2, "M"},   {3, "B"},  {4, "T"},  {5, "aa"},
                 {6, "ab"}, {30, "az"}, {31, "ba"}, {56, "bz"}, {57, ""}, {-1, ""}};
    for (const auto& c : cases) EXPECT_EQ(IntExtension::Suffix(c.index), c.suffix) << c.index;
}
