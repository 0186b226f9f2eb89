/*
 * Checks how SVG text is reduced to a size and border, how it is drawn at an exact pixel size, and
 * how sprites are looked up by path. The parsing cases need only a string, while the drawing test
 * runs a real rasterizer and reads the pixels back. The sprite test runs on the engine fixture and
 * must set the content root before its first lookup.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/render/SvgInfo.h"
#include "platform/render/Sprites.h"
#include "platform/sdl/SdlImageRasterizer.h"
#include "support/EngineFixture.h"

TEST(SvgInfoTest, SizeComesFromWidthAndHeightOrTheViewBox)
{
    struct Case {
        const char* svg;
        bool valid;
        Vector2 size;
    };
    // A missing side follows the viewBox proportions: width 100px with a 50 by 25 box gives height
    // 100 * 25 / 50 = 50. Percentages give no pixel size, so the viewBox supplies both sides.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"></svg>)", true, {64, 32}},
        {R"(<?xml version="1.0"?><svg viewBox="0 0 120 80"><rect/></svg>)", true, {120, 80}},
        {R"(<svg width="100px" viewBox="0,0,50,25"/>)", true, {100, 50}},
        {R"(<svg width="100%" height="100%" viewBox="0 0 10 20"/>)", true, {10, 20}},
        {R"(<svgx width="1" height="1"/>)", false, {0, 0}},
        {"not an svg", false, {0, 0}},
    };
    for (const Case& c : cases) {
        const SvgInfo info = SvgInfo::Parse(c.svg);
        EXPECT_EQ(info.valid, c.valid) << c.svg;
        EXPECT_EQ(info.size, c.size) << c.svg;
    }
    // Four border numbers are read as left, bottom, right, top; a single number applies to the
    // sides alike.
    const SvgInfo sliced = SvgInfo::Parse(R"(<svg width="64" height="64" data-border="8 4 8 12"/>)");
    EXPECT_EQ(sliced.border.left, 8);
    EXPECT_EQ(sliced.border.bottom, 4);
    EXPECT_EQ(sliced.border.top, 12);
    EXPECT_EQ(SvgInfo::Parse(R"(<svg width="64" height="64" data-border="10"/>)").border.right, 10);
}

TEST(SvgInfoTest, RasterisingStretchesToExactlyTheAskedSize)
{
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";
    const std::string sized = SvgInfo::WithPixelSize(svg, 40, 8);
    EXPECT_NE(sized.find(R"(width="40" height="8" preserveAspectRatio="none")"), std::string::npos);
    // The source has no viewBox, so one is made from its old 10 by 10 size; without it the shapes
    // would not scale with the new size.
    EXPECT_NE(sized.find(R"(viewBox="0 0 10 10")"), std::string::npos);
    SdlImageRasterizer rasterizer;
    Bitmap pixels;
    ASSERT_TRUE(rasterizer.RasterizeSvg(svg, 40, 8, pixels));
    EXPECT_EQ(pixels.width, 40);
    EXPECT_EQ(pixels.height, 8);
    // The last pixel of the 40 by 8 bitmap is opaque red only if the square was stretched on both
    // axes.
    const std::uint8_t* corner = pixels.At(39, 7);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[3], 255);
    EXPECT_FALSE(rasterizer.RasterizeSvg("garbage", 10, 10, pixels));
}

class SpriteRegistry : public EngineTest {};

TEST_F(SpriteRegistry, SpritesLoadOnceByPathAndMissingOnesAreReportedOnce)
{
    Sprites::SetContentRoot(FB_SOURCE_DIR "/tests/data");
    const Sprite* a = Sprites::Get("test/panel");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Sprites::Get("test/panel"), a);
    EXPECT_EQ(a->size(), Vector2(64, 64));
    EXPECT_EQ(a->border().left, 16);
    // The second miss must return null without another error, so a failed lookup has to be
    // remembered too.
    LogCapture log;
    EXPECT_EQ(Sprites::Get("test/nothing"), nullptr);
    EXPECT_EQ(Sprites::Get("test/nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(Sprites::Exists("test/nothing"));
}
