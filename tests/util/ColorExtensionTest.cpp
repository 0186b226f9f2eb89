/*
 * Checks the conversions between colours, hex text and HSV, and the helpers that change alpha,
 * brightness or saturation. Text is compared by exact 8-bit channels, while HSV results are
 * compared approximately because they go through float arithmetic. Parsing has two kinds of
 * failure: some bad text gives no value at all, other text gives a colour with every channel 0.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "util/ColorExtension.h"

TEST(ColorExtension, ToHexWritesUpperCaseChannelsWithOptionalAlpha)
{
    EXPECT_EQ(ColorExtension::ToHex(Color32(255, 128, 0, 255), false), "FF8000");
    EXPECT_EQ(ColorExtension::ToHex(Color32(255, 128, 0, 255), true), "FF8000FF");
    EXPECT_EQ(ColorExtension::ToHex(Color32(10, 11, 12, 13), true), "0A0B0C0D");
    // The float form goes through the standard 8-bit conversion (rounded, clamped).
    EXPECT_EQ(ColorExtension::ToHex(Color(1.0f, 0.5f, 0.0f, 1.0f), false), "FF8000");
    // 2 is clamped to FF and -1 to 00, while an alpha of 0.5 is 127.5 of 255 and rounds up to 128,
    // which is 80 in hex.
    EXPECT_EQ(ColorExtension::ToHex(Color(2.0f, -1.0f, 0.0f, 0.5f), true), "FF000080");
}

TEST(ColorExtension, ToColorReadsHexAndFloatForms)
{
    struct Case {
        const char* text;
        Color32 expected;
    } cases[] = {
        {"#FF8000", {255, 128, 0, 255}},   {"FF8000", {255, 128, 0, 255}},  {"0x#FF800080", {255, 128, 0, 128}},
        {"#ff800080", {255, 128, 0, 128}}, {"1 0.5 0 1", {255, 128, 0, 255}}, {"1 0.5", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},                {"x 0 0 0.5", {255, 0, 0, 128}},  // a part that does not read is 1
        {"#FF80001", {255, 128, 0, 255}},  // seven digits: no alpha
    };
    // Each of these texts yields a colour, even the empty one and the one with only two numbers,
    // which give all zeros. A caller cannot take a present value as proof that the text was well
    // formed.
    for (const auto& c : cases) {
        const auto got = ColorExtension::ToColor(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, c.expected) << c.text;
    }
    // A character that is not a hex digit, or fewer than six digits, gives no value.
    for (const char* bad : {"#GG8000", "#FF80", "0x#12"}) EXPECT_FALSE(ColorExtension::ToColor(bad)) << bad;
}

TEST(ColorExtension, HexTextRoundTrips)
{
    for (Color32 c : {Color32(0, 0, 0, 0), Color32(255, 128, 0, 7), Color32(1, 254, 17, 255)}) {
        EXPECT_EQ(ColorExtension::ToColor(ColorExtension::ToHex(c, true)), c);
        // Text without alpha reads back as opaque, so the original alpha is lost.
        EXPECT_EQ(ColorExtension::ToColor(ColorExtension::ToHex(c, false)), Color32(c.r, c.g, c.b, 255));
    }
}

TEST(ColorExtension, SetFromChannelValuesAndAlphaChanges)
{
    Color c;
    // Channels are given on a scale of 0 to 255, alpha included: 51 / 255 = 0.2 and 127.5 / 255 =
    // 0.5.
    ColorExtension::Set(c, 255, 51, 0, 127.5f);
    EXPECT_TRUE(Color::Approximately(c, Color(1.0f, 0.2f, 0.0f, 0.5f)));
    EXPECT_EQ(ColorExtension::GetChangedAlpha(Color(0.1f, 0.2f, 0.3f, 1.0f), 0.25f), Color(0.1f, 0.2f, 0.3f, 0.25f));
    EXPECT_EQ(ColorExtension::SetAlpha(Color::red, 0.0f), Color(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(ColorExtension, BrightnessAndSaturationScaleInHsvAndClamp)
{
    const Color orange(1.0f, 0.5f, 0.0f, 0.3f);
    // Value is already 1: brighter stays put, alpha becomes 1 when none is given.
    EXPECT_TRUE(Color::Approximately(ColorExtension::ChangeBrightness(orange, 2.0f), Color(1.0f, 0.5f, 0.0f, 1.0f)));
    // Halving the HSV value halves every channel, and the alpha passed in replaces the colour's
    // own 0.3.
    EXPECT_TRUE(Color::Approximately(ColorExtension::ChangeBrightness(orange, 0.5f, 0.4f), Color(0.5f, 0.25f, 0.0f, 0.4f)));
    // A negative factor is clamped to a value of 0, which is black.
    EXPECT_TRUE(Color::Approximately(ColorExtension::ChangeBrightness(orange, -3.0f), Color(0.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(Color::Approximately(ColorExtension::ChangeSaturation(orange, 0.0f), Color(1.0f, 1.0f, 1.0f, 1.0f)));
    // Half the saturation moves each channel halfway to the largest one: 0.5 becomes 0.75 and 0
    // becomes 0.5.
    EXPECT_TRUE(Color::Approximately(ColorExtension::ChangeSaturation(orange, 0.5f), Color(1.0f, 0.75f, 0.5f, 1.0f)));
    const Color pale(0.8f, 0.6f, 0.4f);
    // The saturation is (0.8 - 0.4) / 0.8 = 0.5. Ten times that is clamped to 1, so the lowest
    // channel drops to 0 while the highest keeps 0.8.
    EXPECT_TRUE(Color::Approximately(ColorExtension::ChangeSaturation(pale, 10.0f), Color(0.8f, 0.4f, 0.0f, 1.0f), 1e-5f));
}

TEST(ColorExtension, HsvRoundTripsAcrossEveryHueSector)
{
    // One colour for each sixth of the colour wheel, plus a grey, which has no hue of its own.
    // Color(1, 0, 0.4) lies just below red, where the plain hue formula goes negative and must
    // wrap round to stay within 0 and 1.
    for (Color c : {Color(1, 0, 0), Color(1, 1, 0), Color(0, 1, 0.2f), Color(0, 0.3f, 1), Color(0.7f, 0, 1),
                    Color(1, 0, 0.4f), Color(0.5f, 0.5f, 0.5f)}) {
        float h = 0, s = 0, v = 0;
        ColorExtension::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        EXPECT_TRUE(Color::Approximately(ColorExtension::HSVToRGB(h, s, v), c, 1e-5f)) << c.r << " " << c.g << " " << c.b;
    }
}

class ColorExtensionComponents : public EngineTest {};

TEST_F(ColorExtensionComponents, SetAlphaKeepsTheComponentsRgb)
{
    SceneObject& world = SceneObject::Create("world");
    auto& sprite = world.AddComponent<SpriteRenderer>();
    sprite.color = Color(0.1f, 0.2f, 0.3f, 1.0f);
    // The component is changed in place, and the other three channels must come through exactly.
    ColorExtension::SetAlpha(sprite, 0.5f);
    EXPECT_EQ(sprite.color, Color(0.1f, 0.2f, 0.3f, 0.5f));

    SceneObject& ui = SceneObject::CreateUI("ui");
    auto& image = ui.AddComponent<Image>();
    image.color = Color(0.4f, 0.5f, 0.6f, 0.9f);
    ColorExtension::SetAlpha(image, 0.0f);
    EXPECT_EQ(image.color, Color(0.4f, 0.5f, 0.6f, 0.0f));
}
