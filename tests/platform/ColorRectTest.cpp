/*
 * Pins the arithmetic of colours and rectangles, mostly as tables of inputs with expected results.
 * The colour tests cover the step between float channels and bytes, hex parsing and blending. The
 * rectangle tests cover derived edges and the rules for points and rectangles that lie exactly on
 * a border, including rectangles with negative sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Color.h"
#include "platform/MathTestHelpers.h"
#include "platform/Rect.h"

TEST(Color, ToColor32RoundsToNearestAndClamps)
{
    // Scaling is by 255 with rounding to nearest: 0.499 gives 127.2 and so 127, 0.003 gives 0.77
    // and so 1, 0.001 gives 0.26 and so 0. Values outside 0 to 1 are clamped, and NaN becomes 0.
    struct Case {
        float value;
        std::uint8_t byte;
    } cases[] = {
        {0.0f, 0},     {1.0f, 255},    {0.5f, 128}, {0.2f, 51},           {0.499f, 127},
        {1.5f, 255},   {-0.2f, 0},     {0.001f, 0}, {0.003f, 1},          {std::nanf(""), 0},
    };
    for (const auto& c : cases) {
        // The value goes into red and alpha while green and blue are fixed at 0 and 1, so mixed-up
        // channels would show.
        const Color32 c32(Color(c.value, 0.0f, 1.0f, c.value));
        EXPECT_EQ(c32, Color32(c.byte, 0, 255, c.byte)) << c.value;
    }
    // Every byte survives a trip through the float form.
    for (int i = 0; i <= 255; ++i) {
        const auto b = static_cast<std::uint8_t>(i);
        EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b)) << i;
    }
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1.0f, 0.0f, 0.2f, 1.0f));
}

TEST(Color, FromHexAcceptsSixOrEightDigitsWithOptionalHash)
{
    struct Good {
        const char* text;
        Color32 color;
    } goods[] = {
        {"#FF8000", {255, 128, 0, 255}}, {"ff8000", {255, 128, 0, 255}},   {"#ff800080", {255, 128, 0, 128}},
        {"00000000", {0, 0, 0, 0}},      {"#aBcDeF", {171, 205, 239, 255}},
    };
    for (const auto& g : goods) {
        Color c;
        ASSERT_TRUE(Color::FromHex(g.text, c)) << g.text;
        EXPECT_EQ(Color32(c), g.color) << g.text;
    }
    const char* bads[] = {"", "#", "#FF800", "#FF80000", "#FF8000800", "##FF8000", "#GG0000", "#FF 000", "0x FF80"};
    for (const char* bad : bads) {
        // Starts from a colour that no text here describes, to show that a failed parse leaves the
        // output as it was.
        Color c = Color::magenta;
        EXPECT_FALSE(Color::FromHex(bad, c)) << bad;
        EXPECT_EQ(c, Color::magenta) << bad;
    }
}

TEST(Color, BlendingAndPalette)
{
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Lerp clamps its factor to 0 to 1, so 2 stops at white and -1 below stays at clear.
    // LerpUnclamped goes on past the end: 0 + 2 * 0.5 = 1.
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::clear, Color::red, -1.0f), Color::clear);
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::gray, 2.0f), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Color::white * Color(0.5f, 0.25f, 1.0f, 0.5f), Color(0.5f, 0.25f, 1.0f, 0.5f));
    // Operators work on all four channels without clamping, so two opaque colours add up to an
    // alpha of 2, and subtracting one from another leaves 0.
    EXPECT_EQ(Color::red + Color::green, Color(1.0f, 1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Color::white - Color::blue, Color(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::white / 4.0f, Color(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(Color::cyan.WithAlpha(0.0f), Color(0.0f, 1.0f, 1.0f, 0.0f));
    // The palette's yellow is not full red and green: its green is 235 and its blue 4.
    EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
    EXPECT_EQ(Color(1.0f, 0.0f, 0.0f), Color::red);  // alpha defaults to opaque
}

TEST(Rect, EdgesAndCentre)
{
    // Takes two corners, whereas the constructor takes a position and a size: 4 - 1 = 3 wide and 6
    // - 2 = 4 high.
    const Rect r = Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_EQ(r, Rect(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.center(), Vector2(2.5f, 4.0f));
    EXPECT_EQ(r.size(), Vector2(3.0f, 4.0f));
    EXPECT_EQ(r.position(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Rect(Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f)), r);
    // A negative size runs back from the position, so the lower corner is 4 - 3 = 1 and 6 - 4 = 2.
    EXPECT_EQ(Rect(4.0f, 6.0f, -3.0f, -4.0f).Normalized(), r);
}

TEST(Rect, ContainsIsHalfOpenSoTiledCellsNeverShareAPoint)
{
    const Rect r(0.0f, 0.0f, 10.0f, 5.0f);
    struct Case {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{0.0f, 0.0f}, true},  {{9.99f, 4.99f}, true}, {{10.0f, 1.0f}, false}, {{5.0f, 5.0f}, false},
        {{-0.01f, 1.0f}, false}, {{5.0f, -0.01f}, false}, {{5.0f, 2.5f}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << testing::PrintToString(c.point);

    const Rect left(0.0f, 0.0f, 1.0f, 1.0f), right(1.0f, 0.0f, 1.0f, 1.0f);
    // The != demands that exactly one of the two neighbours holds the point. On the shared edge x
    // = 1 that is the right one, since a minimum edge belongs to its rectangle and a maximum edge
    // does not.
    EXPECT_TRUE(left.Contains({0.999f, 0.5f}) != right.Contains({0.999f, 0.5f}));
    EXPECT_TRUE(left.Contains({1.0f, 0.5f}) != right.Contains({1.0f, 0.5f}));

    // Covers the area from (0, 0) to (10, 5), but with negative sizes no point passes the plain
    // test; the flag set to true makes it accept either direction.
    const Rect inverted(10.0f, 5.0f, -10.0f, -5.0f);
    EXPECT_FALSE(inverted.Contains({5.0f, 2.0f}));
    EXPECT_TRUE(inverted.Contains({5.0f, 2.0f}, true));
}

TEST(Rect, OverlapsExcludesTouchingEdges)
{
    const Rect r(0.0f, 0.0f, 10.0f, 10.0f);
    struct Case {
        Rect other;
        bool overlaps;
    } cases[] = {
        {{5.0f, 5.0f, 10.0f, 10.0f}, true},  {{2.0f, 2.0f, 1.0f, 1.0f}, true},   {{-5.0f, -5.0f, 30.0f, 30.0f}, true},
        {{10.0f, 0.0f, 5.0f, 5.0f}, false},  {{0.0f, 10.0f, 5.0f, 5.0f}, false}, {{-5.0f, 0.0f, 5.0f, 5.0f}, false},
        {{20.0f, 20.0f, 1.0f, 1.0f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << testing::PrintToString(c.other);
        // The answer must not depend on which of the two rectangles is asked.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << testing::PrintToString(c.other);
    }
    // Reaches from 15 back to 5 on both axes and so shares the square from 5 to 10 with r, which
    // is found only with the flag.
    const Rect inverted(15.0f, 15.0f, -10.0f, -10.0f);
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));
}
