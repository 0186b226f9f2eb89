/*
 * Checks how JSON leaves become text and tagged bytes, and how BinaryWriter encodes lengths. What
 * a leaf counts as is judged by its text when it is written, so 42 and "42" give the same output
 * in both forms. The byte tests compare whole sequences, which fixes the tag, the length prefix
 * and the byte order together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "util/BinaryWriter.h"
#include "util/json/KeshJSONData.h"

namespace {

// Uses a new writer for each call, so the result holds this item's bytes alone.
std::vector<std::uint8_t> Bytes(const KeshJSONItem& aItem)
{
    BinaryWriter writer;
    aItem.Serialize(writer);
    return writer.bytes();
}

using B = std::vector<std::uint8_t>;

} // namespace

TEST(KeshJSONData, OnlyTextThatIsExactlyAnIntegerPrintsBare)
{
    struct Case {
        KeshJSONData leaf;
        const char* json;
    } cases[] = {
        {KeshJSONData(42), "42"},
        {KeshJSONData("42"), "42"},  // the kind follows the text
        {KeshJSONData(-7), "-7"},
        {KeshJSONData("007"), "\"007\""},
        {KeshJSONData("+42"), "\"+42\""},
        {KeshJSONData(" 42"), "\" 42\""},
        {KeshJSONData("99999999999"), "\"99999999999\""},  // beyond 32 bits
        {KeshJSONData(1.5f), "\"1.5\""},
        {KeshJSONData(true), "\"true\""},
        {KeshJSONData(Vector2(1, 2)), "\"1 2\""},
        {KeshJSONData(), "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.leaf.ToString(), c.json) << c.leaf.Value();
        // A leaf has nothing to indent, so the indented form must equal the plain one.
        EXPECT_EQ(c.leaf.Export("    "), c.json) << c.leaf.Value();
    }
}

TEST(KeshJSONData, EscapesTheSevenSpecialCharactersOnly)
{
    EXPECT_EQ(KeshJSONData("a\"b").ToString(), "\"a\\\"b\"");
    // Six characters: two outer quotes, a, the backslash, the inner quote and b.
    EXPECT_EQ(KeshJSONData("a\"b").ToString().size(), 6u);
    EXPECT_EQ(KeshJSONData("line\nbreak").ToString(), "\"line\\nbreak\"");
    EXPECT_EQ(KeshJSONItem::Escape("\\ \b \f \n \r \t \""), "\\\\ \\b \\f \\n \\r \\t \\\"");
    // Other controls, "/" and non-ASCII bytes pass through untouched.
    const std::string raw = std::string("\x01/\x7f") + "\xc3\xa9";
    EXPECT_EQ(KeshJSONItem::Escape(raw), raw);
}

TEST(KeshJSONData, TypedAccessorsRoundTrip)
{
    KeshJSONData leaf;
    // The same leaf is reused throughout, so each setter also has to replace the value and kind
    // left by the one before.
    leaf.SetAsDouble(0.1);
    EXPECT_DOUBLE_EQ(leaf.AsDouble(), 0.1);
    leaf.SetAsVector3({1.5f, -2, 0.25f});
    EXPECT_EQ(leaf.AsVector3(), Vector3(1.5f, -2, 0.25f));
    leaf.SetAsQuaternion({0, 0.5f, 0, 0.75f});
    EXPECT_EQ(leaf.AsQuaternion().w, 0.75f);
    leaf.SetAsColor({1, 0.5f, 0, 0.25f});
    EXPECT_EQ(leaf.AsColor(), Color(1, 0.5f, 0, 0.25f));
    leaf.SetAsBool(false);
    EXPECT_FALSE(leaf.AsBool());
    EXPECT_EQ(KeshJSONData("abc").AsInt(), 0);
    // Empty text reads as the identity rotation, with w at 1, while unreadable text above gives a
    // plain 0.
    EXPECT_EQ(KeshJSONData("").AsQuaternion().w, 1.0f);
}

TEST(KeshJSONData, SerializeWritesTheTagOfTheFirstKindThatFits)
{
    struct Case {
        KeshJSONData leaf;
        // The tag comes first, then the value with its lowest byte first: 1.5f is 0x3FC00000 and
        // goes out as 00 00 C0 3F. Text has its length in between.
        B bytes;
    } cases[] = {
        {KeshJSONData(42), {4, 42, 0, 0, 0}},
        {KeshJSONData("42"), {4, 42, 0, 0, 0}},
        {KeshJSONData(-2), {4, 0xFE, 0xFF, 0xFF, 0xFF}},
        {KeshJSONData(1.5f), {7, 0x00, 0x00, 0xC0, 0x3F}},
        // A double whose text a float reads back the same way is written as that float.
        {KeshJSONData(0.1), {7, 0xCD, 0xCC, 0xCC, 0x3D}},
        // Needs more digits than a float keeps, so it goes out as a double.
        {KeshJSONData(0.5 + 1.0 / (1 << 30)), {5, 0, 0, 0x80, 0, 0, 0, 0xE0, 0x3F}},
        {KeshJSONData(true), {6, 1}},
        {KeshJSONData(false), {6, 0}},
        {KeshJSONData("007"), {3, 3, '0', '0', '7'}},  // reads as 7, which writes back as "7"
        {KeshJSONData("hi"), {3, 2, 'h', 'i'}},
        {KeshJSONData(), {3, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Bytes(c.leaf), c.bytes) << c.leaf.Value();
}

TEST(KeshJSONData, LongTextGetsAMultiByteLengthPrefix)
{
    const std::string text(300, 'x');
    const B bytes = Bytes(KeshJSONData(text));
    ASSERT_EQ(bytes.size(), 1u + 2u + 300u);
    EXPECT_EQ(bytes[0], 3);
    // The low seven bits of 300 are 44; adding 0x80 to say that another byte follows gives 0xAC.
    // The 2 in the next byte stands for 2 x 128.
    EXPECT_EQ(bytes[1], 0xAC);  // 300 = 0b10_0101100
    EXPECT_EQ(bytes[2], 0x02);
    // UTF-8 text counts bytes, not characters.
    const B accent = Bytes(KeshJSONData("\xc3\xa9"));
    EXPECT_EQ(accent, (B{3, 2, 0xc3, 0xa9}));
}

TEST(BinaryWriter, SevenBitIntegersUseAsManyBytesAsNeeded)
{
    struct Case {
        std::int32_t value;
        B bytes;
    } cases[] = {
        {0, {0}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {16384, {0x80, 0x80, 0x01}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& c : cases) {
        BinaryWriter w;
        // Seven bits go into each byte, lowest first. -1 is taken as 32 set bits: four full bytes
        // carry 28 of them and the fifth the last four, 0x0F.
        w.Write7BitEncodedInt(c.value);
        EXPECT_EQ(w.bytes(), c.bytes) << c.value;
    }
    BinaryWriter w;
    // A pointer converts to bool by a built-in conversion, which C++ prefers to building a
    // std::string, so a literal needs an overload of its own kind.
    w.Write("ab");  // a literal is text, not a bool
    EXPECT_EQ(w.bytes(), (B{2, 'a', 'b'}));
}
