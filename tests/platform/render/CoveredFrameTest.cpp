// What an opaque fill of the whole screen hides (a loading screen over the game) is neither made nor drawn on
// the frame it is hidden, is made on later frames while still hidden, and shows at once when the cover lifts;
// every frame has exactly the pixels of a renderer that draws everything.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/render/Graphics.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlImageRasterizer.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "platform/ui/Image.h"
#include "support/ImageCompare.h"
#include "support/UiFixture.h"

namespace {
constexpr int W = 540;
constexpr int H = 960;

class CoveredFrame : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Graphics::SetImageRasterizer(std::make_unique<SdlImageRasterizer>());
        canvas = &MakeCanvas();
        const char* sprites[3] = {"test/star", "test/circle", "test/ring"};
        for (int i = 0; i < 3; ++i) {
            Image& img = MakeUI("Under", canvas->gameObject(), {300.0f + 40.0f * static_cast<float>(i), 300}).AddComponent<Image>();
            img.sprite = Sprites::Get(sprites[i]);
            img.type = ImageType::Simple;
            Rt(img).SetAnchoredPosition({-200.0f + 200.0f * static_cast<float>(i), 100});
        }
        SceneObject& cover = MakeUI("Cover", canvas->gameObject());
        Rt(cover).StretchToParent();
        coverImage = &cover.AddComponent<Image>();
        coverImage->color = Color(0.17f, 0.11f, 0.08f, 1.0f);
        // Something drawn over the cover, as a loading screen's title is.
        Image& top = MakeUI("Over", cover, {200, 200}).AddComponent<Image>();
        top.sprite = Sprites::Get("test/panel");
    }
    // What a renderer that has made nothing yet draws for the scene as it stands.
    Bitmap Fresh()
    {
        SoftwareRenderBackend backend(W, H);
        SceneRenderer renderer(backend);
        renderer.Render(*scene);
        Bitmap out;
        backend.ReadPixels(out);
        return out;
    }
    static Bitmap Pixels(SoftwareRenderBackend& aBackend)
    {
        Bitmap out;
        aBackend.ReadPixels(out);
        return out;
    }
    static void ExpectSame(const Bitmap& aA, const Bitmap& aB)
    {
        const ImageDiff diff = CompareImages(aA, aB, 0);
        EXPECT_TRUE(diff.sameSize);
        EXPECT_EQ(diff.pixelsOverTolerance, 0) << "worst channel difference " << diff.maxChannelDifference;
    }

    Canvas* canvas = nullptr;
    Image* coverImage = nullptr;
};
} // namespace

TEST_F(CoveredFrame, WhatTheCoverHidesIsMadeWhileHiddenAndShowsAtOnceWhenItLifts)
{
    SoftwareRenderBackend backend(W, H);
    SceneRenderer renderer(backend);
    renderer.Render(*scene);
    // The first frame makes only the sprite over the cover.
    EXPECT_EQ(renderer.stats().hiddenItems, 3u);
    EXPECT_EQ(renderer.stats().spriteRasterizations, 1u);
    EXPECT_EQ(renderer.stats().drawnItems, 2u);
    ExpectSame(Pixels(backend), Fresh());

    // Later frames, still covered, make the hidden sprites on other threads.
    for (int i = 0; i < 200 && renderer.stats().spriteRasterizations < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        renderer.Render(*scene);
    }
    EXPECT_EQ(renderer.stats().spriteRasterizations, 4u);
    ExpectSame(Pixels(backend), Fresh());

    // The cover fades: everything shows, nothing is left to make, and the pixels are a full draw's.
    coverImage->color.a = 0.5f;
    renderer.Render(*scene);
    EXPECT_EQ(renderer.stats().hiddenItems, 0u);
    EXPECT_EQ(renderer.stats().spriteRasterizations, 4u);
    EXPECT_EQ(renderer.stats().drawnItems, 5u);
    ExpectSame(Pixels(backend), Fresh());
}

TEST_F(CoveredFrame, AFillThatLeavesAnyPixelUncoveredOrSeeThroughHidesNothing)
{
    struct Case {
        const char* what;
        void (*change)(Image&);
    };
    const Case cases[] = {
        {"not quite opaque", [](Image& i) { i.color.a = 0.99f; }},
        {"one unit short of the left edge", [](Image& i) { Rt(i).SetOffsetMin({1, 0}); }},
        {"one unit short of the top", [](Image& i) { Rt(i).SetOffsetMax({0, -1}); }},
        {"turned a little", [](Image& i) { i.transform().SetLocalEulerAngles({0, 0, 1}); }},
        {"textured", [](Image& i) { i.sprite = Sprites::Get("test/panel"); }},
        {"a partial fill", [](Image& i) {
             i.type = ImageType::Filled;
             i.fillAmount = 0.5f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*coverImage);
        SoftwareRenderBackend backend(W, H);
        SceneRenderer renderer(backend);
        renderer.Render(*scene);
        EXPECT_EQ(renderer.stats().hiddenItems, 0u);
        ExpectSame(Pixels(backend), Fresh());
        // Back to the full cover for the next case.
        coverImage->color.a = 1.0f;
        coverImage->sprite = nullptr;
        coverImage->type = ImageType::Simple;
        coverImage->fillAmount = 1.0f;
        coverImage->transform().SetLocalEulerAngles({0, 0, 0});
        Rt(*coverImage).StretchToParent();
    }
}
