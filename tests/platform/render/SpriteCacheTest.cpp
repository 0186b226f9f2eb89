/*
 * Counts how often sprites and text are turned into pixels, to prove that the renderer keeps its
 * textures from frame to frame. A counting rasteriser takes the place of the real one, and a
 * recording backend notes the textures made, the textures still alive and the draws of the latest
 * frame. Tests that use UI set the canvas member before they call Img, which hangs its images on
 * it.
 */
#include <gtest/gtest.h>

#include "platform/render/Graphics.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/RecordingBackend.h"
#include "support/UiFixture.h"

namespace {
class RasterCache : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        auto r = std::make_unique<CountingRasterizer>();
        // The pointer is taken before ownership moves to Graphics; it stays good as long as
        // Graphics keeps this rasteriser.
        rasterizer = r.get();
        Graphics::SetImageRasterizer(std::move(r));
    }
    Image& Img(Vector2 aSize)
    {
        Image& img = MakeUI("Image", canvas->gameObject(), aSize).AddComponent<Image>();
        img.sprite = Sprites::Get("test/star");
        return img;
    }
    // Renders without stepping the scene, so nothing but the test's own changes can differ between
    // two frames.
    void Frames(SceneRenderer& aRenderer, int aCount = 1)
    {
        for (int i = 0; i < aCount; ++i) aRenderer.Render(*scene);
    }

    CountingRasterizer* rasterizer = nullptr;
    Canvas* canvas = nullptr;
};
} // namespace

TEST_F(RasterCache, ASpriteIsRasterisedOncePerDrawnSize)
{
    canvas = &MakeCanvas();
    RecordingBackend backend(540, 960);
    SceneRenderer renderer(backend);
    Image& a = Img({200, 100});
    Img({200, 100});  // same sprite, same size: shares the texture
    Frames(renderer, 3);
    EXPECT_EQ(rasterizer->calls, 1);
    ASSERT_EQ(backend.sizes.size(), 1u);
    EXPECT_EQ(backend.sizes[0].width, 100);  // half-size window: 200 canvas units are 100 pixels
    EXPECT_EQ(backend.sizes[0].height, 50);
    // Three frames were rendered, yet two draws are recorded: the backend's list covers one frame,
    // with one draw for each image.
    EXPECT_EQ(backend.draws.size(), 2u);

    Rt(a).SetSizeDelta({300, 100});
    // 300 units are 150 pixels here, a size not made before, so one more rasterisation is due. The
    // second image keeps using the first texture.
    Frames(renderer, 2);
    EXPECT_EQ(rasterizer->calls, 2);

    // A press animation's small scale change reuses the texture it has.
    a.transform().SetLocalScale({0.93f, 0.93f, 1});
    Frames(renderer);
    EXPECT_EQ(rasterizer->calls, 2);
    // A large one steps to a new size (in half-octave steps) once, however many frames it lasts.
    for (float s = 0.55f; s <= 0.7f; s += 0.01f) {
        // Half-octave steps below full size are about 0.707 and 0.5. The scales in this loop, 0.55
        // to 0.7, lie between those two, so one new size serves them all.
        a.transform().SetLocalScale({s, s, 1});
        Frames(renderer);
    }
    EXPECT_EQ(rasterizer->calls, 3);
    EXPECT_EQ(renderer.stats().spriteRasterizations, 3u);
}

TEST_F(RasterCache, WorldSpritesShareTheCache)
{
    RecordingBackend backend(1080, 1920);
    SceneRenderer renderer(backend);
    for (int i = 0; i < 3; ++i) {
        auto& sr = SceneObject::Create("Coin").AddComponent<SpriteRenderer>();
        sr.sprite = Sprites::Get("test/circle");
        sr.size = {64, 64};
    }
    Frames(renderer, 2);
    // The three coins share sprite and size, so one texture serves three draws.
    EXPECT_EQ(rasterizer->calls, 1);
    EXPECT_EQ(backend.draws.size(), 3u);
}

TEST_F(RasterCache, TextRunsRenderOnceAndAreTintedNotRedrawnForColour)
{
    canvas = &MakeCanvas();
    RecordingBackend backend(1080, 1920);
    SceneRenderer renderer(backend);
    Text& t = MakeUI("Label", canvas->gameObject(), {600, 100}).AddComponent<Text>();
    t.text = "Coins: 100";
    Frames(renderer, 3);
    EXPECT_EQ(renderer.stats().textRenders, 1u);
    t.color = Color::red;
    Frames(renderer);
    EXPECT_EQ(renderer.stats().textRenders, 1u);
    ASSERT_FALSE(backend.draws.empty());
    // The colour travels in the vertices, so the texture made for the first colour still serves. A
    // change of the text itself, as below, needs a new one.
    EXPECT_EQ(backend.draws.back().vertices[0].color, Color32(255, 0, 0, 255));
    t.text = "Coins: 101";
    Frames(renderer);
    EXPECT_EQ(renderer.stats().textRenders, 2u);
}

TEST_F(RasterCache, TexturesNobodyDrawsAreFreedAfterAWhile)
{
    canvas = &MakeCanvas();
    RecordingBackend backend(1080, 1920);
    {
        SceneRenderer renderer(backend);
        Image& a = Img({100, 100});
        Frames(renderer);
        EXPECT_EQ(backend.live, 1);
        a.gameObject().SetActive(false);
        // The renderer counts rendered frames, not time. The 60 extra frames leave room for
        // textures to be freed somewhat later than the limit.
        Frames(renderer, static_cast<int>(SceneRenderer::EVICT_AFTER_FRAMES) + 60);
        EXPECT_EQ(backend.live, 0);
        a.gameObject().SetActive(true);
        Frames(renderer);
        // The texture was really gone: showing the image again costs a second rasterisation.
        EXPECT_EQ(rasterizer->calls, 2);
    }
    EXPECT_EQ(backend.live, 0);  // the renderer frees what it made
}
