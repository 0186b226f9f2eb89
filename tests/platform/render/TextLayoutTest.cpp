/*
 * Checks how text is stripped of markup, split into lines and measured. The layout tests use a
 * font with fixed letter widths, so the expected breaks can be worked out by hand. The last test
 * loads a real font instead and compares measurements with the pixels it renders.
 */
#include <gtest/gtest.h>

#include "platform/render/IFontRasterizer.h"
#include "platform/render/TextLayout.h"
#include "platform/sdl/SdlFontRasterizer.h"

namespace {
// Reduces a layout result to its line texts, so that a whole wrap can be compared in one
// expectation.
std::vector<std::string> Lines(const TextLayoutResult& aResult)
{
    std::vector<std::string> out;
    for (const auto& l : aResult.lines) out.push_back(l.text);
    return out;
}
} // namespace

TEST(TextLayoutTest, MarkupBecomesLineBreaksAndStyleTagsDrop)
{
    EXPECT_EQ(TextLayout::StripMarkup("lvl<br>3"), "lvl\n3");
    EXPECT_EQ(TextLayout::StripMarkup("a<BR/>b<b>c</b><color=#ff0000>d</color><size=14>e</size>"), "a\nbcde");
    // A lone "<" and a tag that is not recognised stay in the text as they are.
    EXPECT_EQ(TextLayout::StripMarkup("1 < 2 <unknown>"), "1 < 2 <unknown>");
}

TEST(TextLayoutTest, WordsWrapAtTheWidthAndLongWordsBreakBetweenLetters)
{
    // Each letter of the stand-in font is 0.56 x the size wide: 20 px at size 36 (rounded per run).
    ApproximateFont font;
    TextLayoutSettings s;
    s.fontSize = 36;
    s.width = 150;  // seven letters
    EXPECT_EQ(Lines(TextLayout::Run("merge two weapons", s, font)), (std::vector<std::string>{"merge", "two", "weapons"}));
    // "merge two" is nine characters, about 181 px, so it fits in 200 but not in the 150 used
    // above; adding "weapons" would not fit.
    s.width = 200;
    EXPECT_EQ(Lines(TextLayout::Run("merge two weapons", s, font)), (std::vector<std::string>{"merge two", "weapons"}));
    // Three letters take about 60.5 px and four about 80.6, so a word wider than the line breaks
    // after every third letter.
    s.width = 61;
    EXPECT_EQ(Lines(TextLayout::Run("abcdefgh", s, font)), (std::vector<std::string>{"abc", "def", "gh"}));
    // Without wrapping, the width no longer breaks lines but a newline still does, and the
    // preferred width is that of the longest line.
    s.wrap = false;
    const TextLayoutResult one = TextLayout::Run("merge two weapons\nok", s, font);
    EXPECT_EQ(Lines(one), (std::vector<std::string>{"merge two weapons", "ok"}));
    EXPECT_FLOAT_EQ(one.height, one.metrics.lineHeight * 2);
    EXPECT_FLOAT_EQ(one.preferredWidth, font.MeasureWidth("merge two weapons", 36, false));
}

TEST(TextLayoutTest, TruncationDropsLinesBelowTheRectangle)
{
    ApproximateFont font;
    TextLayoutSettings s;
    s.fontSize = 20;
    s.truncate = true;
    // Room for two and a half lines keeps two: a third would end at 3 line heights, below the 2.5
    // available.
    s.height = font.Metrics(20, false).lineHeight * 2.5f;
    EXPECT_EQ(TextLayout::Run("a\nb\nc\nd", s, font).lines.size(), 2u);
}

TEST(TextLayoutTest, DejaVuMeasuresRealGlyphs)
{
    SdlFontRasterizer font;
    ASSERT_TRUE(font.ok());
    const float narrow = font.MeasureWidth("iiii", 40, false);
    const float wide = font.MeasureWidth("WWWW", 40, false);
    EXPECT_GT(wide, narrow * 2);
    EXPECT_GT(font.MeasureWidth("WWWW", 40, true), wide);
    Bitmap run;
    ASSERT_TRUE(font.Render("Forge", 40, true, run));
    // The bitmap must be as wide as the measured run, or text placed by measurement would not line
    // up with what is drawn.
    EXPECT_EQ(run.width, static_cast<int>(font.MeasureWidth("Forge", 40, true)));
    EXPECT_EQ(static_cast<float>(run.height), font.Metrics(40, true).ascent + font.Metrics(40, true).descent);
    // White glyphs: colour comes from the tint when drawn.
    bool anyOpaque = false;
    for (int y = 0; y < run.height; ++y)
        for (int x = 0; x < run.width; ++x) {
            const std::uint8_t* p = run.At(x, y);
            // Only fully opaque pixels are compared, and the flag makes sure that at least one was
            // found, so a blank bitmap cannot pass.
            if (p[3] == 255) {
                anyOpaque = true;
                EXPECT_EQ(p[0], 255);
            }
        }
    EXPECT_TRUE(anyOpaque);
}
