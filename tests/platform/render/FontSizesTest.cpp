// One font object per file serves every size: what it measures and draws at a size, after any number of other
// sizes, is what a font opened at that size measures and draws.
#include <gtest/gtest.h>

#include "platform/sdl/SdlFontRasterizer.h"

TEST(FontSizes, OneFontPerFileMeasuresAndDrawsEverySizeAsAFontOpenedAtThatSize)
{
    SdlFontRasterizer shared;
    ASSERT_TRUE(shared.ok());
    // A best-fit search: sizes up and down, both weights, some asked twice.
    const int sizes[] = {60, 31, 45, 38, 41, 40, 12, 96, 40, 31};
    const char* text = "Stoking the forge... 1,5k";
    for (int size : sizes)
        for (bool bold : {false, true}) {
            SCOPED_TRACE(testing::Message() << size << (bold ? " bold" : " regular"));
            SdlFontRasterizer alone;
            const FontMetrics a = shared.Metrics(size, bold);
            const FontMetrics b = alone.Metrics(size, bold);
            EXPECT_EQ(a.ascent, b.ascent);
            EXPECT_EQ(a.descent, b.descent);
            EXPECT_EQ(a.lineHeight, b.lineHeight);
            EXPECT_EQ(shared.MeasureWidth(text, size, bold), alone.MeasureWidth(text, size, bold));
            Bitmap x, y;
            ASSERT_TRUE(shared.Render(text, size, bold, x));
            ASSERT_TRUE(alone.Render(text, size, bold, y));
            EXPECT_EQ(x.width, y.width);
            EXPECT_EQ(x.height, y.height);
            EXPECT_TRUE(x.rgba == y.rgba);
            // Widths are remembered: asked again after other sizes, the same.
            EXPECT_EQ(shared.MeasureWidth(text, size, bold), alone.MeasureWidth(text, size, bold));
        }
    EXPECT_EQ(shared.fontsOpened(), 2);
}
