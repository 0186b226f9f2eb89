/*
 * Pins the text forms used for saved numbers, vectors, quaternions, colours and lists, in both
 * directions. Reading is forgiving: a number that does not parse becomes 0, and a text with too
 * few parts gives a neutral value instead of an error. Colours differ, as a malformed one yields
 * an empty optional.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "persistence/SaverUtils.h"

namespace {

// The converters are templates that work on the members x, y, z and w, so these plain structs are
// enough and no engine type is needed.
struct V2 {
    float x, y;
};
struct V3 {
    float x, y, z;
};
struct Q {
    float x, y, z, w;
};

} // namespace

TEST(SaverUtils, ParseFloatReadsEnglishNumbersWithCommaAsPointAndNoExponent)
{
    // One sign may stand before or after the digits, and one $ on either side. A comma counts as a
    // point, so "1,5" is 1.5 but "1,000.5" has two points and reads as 0. A caller cannot tell a
    // bad text from a real zero.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"1,5", 1.5f},   {"1.5", 1.5f},    {"1e3", 0.0f},   {" 2.5 ", 2.5f}, {"\t7\n", 7.0f},  {"-3", -3.0f},
        {"3-", -3.0f},   {"5 -", -5.0f},   {"+4", 4.0f},    {"$5", 5.0f},    {"-$5", -5.0f},   {"$-5", -5.0f},
        {"5$", 5.0f},    {"$ 5", 5.0f},    {".5", 0.5f},    {"5.", 5.0f},    {"007", 7.0f},    {"- 5", 0.0f},
        {"--5", 0.0f},   {"-5-", 0.0f},    {"", 0.0f},      {".", 0.0f},     {"-", 0.0f},      {"1.2.3", 0.0f},
        {"1,000.5", 0.0f}, {"abc", 0.0f},  {"0x10", 0.0f},  {"NaN", 0.0f},   {"Infinity", 0.0f}, {"5 5", 0.0f},
        {"$$5", 0.0f},   {"0.1", 0.1f},    {"-0.75", -0.75f},
    };
    for (const auto& c : cases) EXPECT_EQ(SaverUtils::ParseFloat(c.text), c.value) << '"' << c.text << '"';
    // -0 equals 0 in a comparison, so the sign bit has to be checked by itself.
    EXPECT_TRUE(std::signbit(SaverUtils::ParseFloat("-0")));
}

TEST(SaverUtils, VectorsAndQuaternionsAsBlankSeparatedFloats)
{
    EXPECT_EQ(SaverUtils::Vec2ToStr(V2{1.5f, -2.0f}), "1.5 -2");
    EXPECT_EQ(SaverUtils::Vec3ToStr(V3{0.1f, 0.0f, 3.0f}), "0.1 0 3");
    EXPECT_EQ(SaverUtils::QuaternionToStr(Q{0.0f, 0.0f, 0.0f, 1.0f}), "0 0 0 1");

    // Parts beyond the second are ignored, here the 9.
    const V2 v2 = SaverUtils::StrToVec2<V2>("1,5 2 9");
    EXPECT_EQ(v2.x, 1.5f);
    EXPECT_EQ(v2.y, 2.0f);
    const V2 gap = SaverUtils::StrToVec2<V2>("1  2");  // the empty middle part reads as 0
    EXPECT_EQ(gap.x, 1.0f);
    EXPECT_EQ(gap.y, 0.0f);
    // With a part missing the whole vector is zero; the 4 is not kept as x.
    const V2 shortV2 = SaverUtils::StrToVec2<V2>("4");
    EXPECT_EQ(shortV2.x, 0.0f);
    EXPECT_EQ(shortV2.y, 0.0f);
    const V3 shortV3 = SaverUtils::StrToVec3<V3>("1 2");
    EXPECT_EQ(shortV3.x + shortV3.y + shortV3.z, 0.0f);
    // The value 1e-3 has to be written without an exponent, since ParseFloat reads exponent forms
    // as 0.
    const V3 v3 = SaverUtils::StrToVec3<V3>(SaverUtils::Vec3ToStr(V3{0.1f, -7.25f, 1e-3f}));
    EXPECT_EQ(v3.x, 0.1f);
    EXPECT_EQ(v3.y, -7.25f);
    EXPECT_EQ(v3.z, 1e-3f);

    // Too few parts give the identity and not four zeros, which would be no valid rotation.
    const Q identity = SaverUtils::StrToQuaternion<Q>("0.5 0.5 0.5");
    EXPECT_EQ(identity.x, 0.0f);
    EXPECT_EQ(identity.y, 0.0f);
    EXPECT_EQ(identity.z, 0.0f);
    EXPECT_EQ(identity.w, 1.0f);
    const Q q = SaverUtils::StrToQuaternion<Q>("0.5 -0.5 0.25 0.75");
    EXPECT_EQ(q.x, 0.5f);
    EXPECT_EQ(q.w, 0.75f);
}

TEST(SaverUtils, ColoursAsSixHexDigits)
{
    EXPECT_EQ(SaverUtils::ColorToStr(1.0f, 0.5f, 0.0f), "FF8000");
    // Channels are clamped first: 2 becomes FF, -1 becomes 00, and 0.2 * 255 = 51 is 33 in hex.
    EXPECT_EQ(SaverUtils::ColorToStr(2.0f, -1.0f, 0.2f), "FF0033");
    const auto c = SaverUtils::StrToColor32("FF8000");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(*c, (std::array<std::uint8_t, 4>{255, 128, 0, 255}));
    // The seventh and eighth digits are alpha, 80 being 128; with six digits alpha is 255.
    EXPECT_EQ(SaverUtils::StrToColor32("#0a0B0c80"), (std::array<std::uint8_t, 4>{10, 11, 12, 128}));
    for (const char* bad : {"FF80", "GG0000", "", "FF80000"}) EXPECT_FALSE(SaverUtils::StrToColor32(bad)) << bad;
}

TEST(SaverUtils, NumberListsJoinedByBlanks)
{
    EXPECT_EQ(SaverUtils::IntsToStr({0, 3, 1}), "0 3 1");
    EXPECT_EQ(SaverUtils::IntsToStr({}), "");
    EXPECT_EQ(SaverUtils::StrToInts("0 3 1"), (std::vector<int>{0, 3, 1}));
    EXPECT_TRUE(SaverUtils::StrToInts("").empty());
    EXPECT_EQ(SaverUtils::StrToInts("1 x 3"), (std::vector<int>{1, 0, 3}));
    // The leading blank makes an empty first part, which reads as 0. 2147483648 is one past the
    // largest int and gives 0, while -2147483648 still fits.
    EXPECT_EQ(SaverUtils::StrToInts(" -4 +5 2147483648 -2147483648 +-1"),
              (std::vector<int>{0, -4, 5, 0, -2147483647 - 1, 0}));

    EXPECT_EQ(SaverUtils::FloatsToStr({0.5f, -1.0f}), "0.5 -1");
    EXPECT_EQ(SaverUtils::StrToFloats("0.5 -1 1,25"), (std::vector<float>{0.5f, -1.0f, 1.25f}));
    EXPECT_TRUE(SaverUtils::StrToFloats(SaverUtils::FloatsToStr({})).empty());
}
