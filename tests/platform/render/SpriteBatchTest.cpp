// A frame makes every sprite it lacks before it draws anything, side by side when the rasteriser allows, and
// the atlas pages of the SDL backend draw exactly what separate textures would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/render/SvgInfo.h"
#include "platform/sdl/SdlImageRasterizer.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "support/RecordingBackend.h"
#include "support/UiFixture.h"

namespace {
// What a frame asked of its backend, in order: "make WxH" and "draw T".
class OrderBackend final : public IRenderBackend {
public:
    int width() const override { return 540; }
    int height() const override { return 960; }
    void BeginFrame(Color) override { log.push_back("begin"); }
    void EndFrame() override {}
    TextureId CreateTexture(const Bitmap& aPixels) override
    {
        log.push_back("make " + std::to_string(aPixels.width) + "x" + std::to_string(aPixels.height));
        return next++;
    }
    void DestroyTexture(TextureId) override {}
    void DrawTriangles(TextureId aTexture, const RenderVertex*, int, const int*, int) override
    {
        log.push_back("draw " + std::to_string(aTexture));
    }
    void SetClipRect(const PixelRect*) override {}
    bool ReadPixels(Bitmap&) override { return false; }

    std::vector<std::string> log;
    TextureId next = 1;
};

// Slow enough that a batch of them overlaps when it can; notes the threads it ran on.
class ThreadNotingRasterizer final : public IImageRasterizer {
public:
    explicit ThreadNotingRasterizer(bool aThreadSafe) : _threadSafe(aThreadSafe) {}
    bool RasterizeSvg(std::string_view, int aWidth, int aHeight, Bitmap& aOut) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        aOut.Resize(aWidth, aHeight);
        std::lock_guard<std::mutex> lock(_mutex);
        threads.insert(std::this_thread::get_id());
        ++calls;
        return aWidth != 13;  // one size (26 units at half scale) refuses, as a broken file would
    }
    bool threadSafe() const override { return _threadSafe; }

    std::set<std::thread::id> threads;
    int calls = 0;

private:
    bool _threadSafe;
    std::mutex _mutex;
};

class SpriteBatch : public UiTest {
protected:
    ThreadNotingRasterizer& Install(bool aThreadSafe)
    {
        auto r = std::make_unique<ThreadNotingRasterizer>(aThreadSafe);
        ThreadNotingRasterizer& ref = *r;
        Graphics::SetImageRasterizer(std::move(r));
        return ref;
    }
    // Six world sprites of different sizes (so six rasterisations), one of them a size that fails.
    void SixSprites(bool aWithFailure)
    {
        for (int i = 0; i < 6; ++i) {
            auto& sr = SceneObject::Create("Thing").AddComponent<SpriteRenderer>();
            sr.sprite = Sprites::Get(i % 2 ? "test/star" : "test/circle");
            const float side = aWithFailure && i == 5 ? 26.0f : 20.0f + 10.0f * static_cast<float>(i);
            sr.size = {side, side};
            sr.sortingOrder = i;
        }
    }
};
} // namespace

TEST_F(SpriteBatch, AFrameMakesEverySpriteItLacksBeforeItDrawsAndDrawsThemAll)
{
    Install(false);
    SixSprites(false);
    OrderBackend backend;
    SceneRenderer renderer(backend);
    renderer.Render(*scene);
    // Screen 1080 wide on a 540 target: half size, in the order the frame draws them.
    const std::vector<std::string> expected = {"make 10x10", "make 15x15", "make 20x20", "make 25x25", "make 30x30",
                                               "make 35x35", "begin",      "draw 1",     "draw 2",     "draw 3",
                                               "draw 4",     "draw 5",     "draw 6"};
    EXPECT_EQ(backend.log, expected);
    EXPECT_EQ(renderer.stats().spriteRasterizations, 6u);
    EXPECT_EQ(renderer.stats().drawCalls, 6u);  // the pass that only asks for textures is not counted

    backend.log.clear();
    renderer.Render(*scene);
    EXPECT_EQ(backend.log.size(), 7u);  // begin and six draws: nothing made again
    EXPECT_EQ(renderer.stats().spriteRasterizations, 6u);
}

TEST_F(SpriteBatch, AThreadSafeRasteriserMakesABatchSideBySideAndAFailureIsNotRetried)
{
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one hardware thread";
    ThreadNotingRasterizer& rasterizer = Install(true);
    SixSprites(true);
    RecordingBackend backend(540, 960);
    SceneRenderer renderer(backend);
    renderer.Render(*scene);
    EXPECT_EQ(rasterizer.calls, 6);
    EXPECT_GT(rasterizer.threads.size(), 1u);
    // Five made; the one that failed draws nothing and is not asked for again.
    EXPECT_EQ(backend.sizes.size(), 5u);
    EXPECT_EQ(backend.draws.size(), 5u);
    renderer.Render(*scene);
    EXPECT_EQ(rasterizer.calls, 6);
    EXPECT_EQ(backend.draws.size(), 5u);
}

TEST_F(SpriteBatch, ARasteriserThatIsNotThreadSafeIsOnlyCalledFromTheRenderingThread)
{
    ThreadNotingRasterizer& rasterizer = Install(false);
    SixSprites(true);
    RecordingBackend backend(540, 960);
    SceneRenderer renderer(backend);
    renderer.Render(*scene);
    EXPECT_EQ(rasterizer.calls, 6);
    EXPECT_EQ(rasterizer.threads, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(backend.sizes.size(), 5u);
}

namespace {
// A picture whose every pixel differs from its neighbours, edges included.
Bitmap Pattern(int aWidth, int aHeight)
{
    Bitmap b;
    b.Resize(aWidth, aHeight);
    for (int y = 0; y < aHeight; ++y)
        for (int x = 0; x < aWidth; ++x) {
            std::uint8_t* p = b.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + 3);
            p[1] = static_cast<std::uint8_t>(y * 11 + 5);
            p[2] = static_cast<std::uint8_t>((x + y) * 5);
            p[3] = static_cast<std::uint8_t>(x == 0 || y == 0 ? 255 : 128 + (x * y) % 128);
        }
    return b;
}

// The same upright draws (1:1, scaled up and down, tinted, from part of the picture as a nine-slice does)
// through a backend with or without atlas pages.
Bitmap DrawUpright(bool aAtlas, std::size_t* aPages = nullptr)
{
    SoftwareRenderBackend backend(200, 200);
    backend.SetUseAtlas(aAtlas);
    // Made first and freed, so the pattern lands in a slot that is not the page's first.
    const TextureId filler = backend.CreateTexture(Pattern(20, 20));
    const TextureId t = backend.CreateTexture(Pattern(40, 30));
    const TextureId big = backend.CreateTexture(Pattern(300, 20));
    backend.DestroyTexture(filler);
    backend.BeginFrame(Color(0.1f, 0.2f, 0.3f));
    auto quad = [&](TextureId aTexture, float aX, float aY, float aW, float aH, Vector2 aUvMin, Vector2 aUvMax, Color32 aColor) {
        const Vector2 corners[4] = {{aX, aY}, {aX + aW, aY}, {aX + aW, aY + aH}, {aX, aY + aH}};
        backend.DrawQuad(aTexture, corners, aUvMin, aUvMax, aColor);
    };
    const Color32 white(255, 255, 255, 255);
    quad(t, 2, 2, 40, 30, {0, 0}, {1, 1}, white);
    quad(t, 50, 2, 100, 75, {0, 0}, {1, 1}, white);
    quad(t, 2, 90, 17, 13, {0, 0}, {1, 1}, Color32(255, 128, 64, 200));
    quad(t, 30, 90, 90, 60, {0.25f, 0.2f}, {0.75f, 0.8f}, white);
    quad(big, 0, 170, 200, 20, {0, 0}, {1, 1}, white);
    backend.EndFrame();
    if (aPages) *aPages = backend.atlasPageCount();
    Bitmap out;
    backend.ReadPixels(out);
    return out;
}
} // namespace

TEST(SdlAtlas, UprightDrawsFromAPageMatchTheirOwnTexturesExactly)
{
    std::size_t pages = 0;
    const Bitmap atlas = DrawUpright(true, &pages);
    EXPECT_EQ(pages, 1u);  // the 300-wide picture has a texture of its own
    const Bitmap own = DrawUpright(false, &pages);
    EXPECT_EQ(pages, 0u);
    ASSERT_EQ(atlas.rgba.size(), own.rgba.size());
    EXPECT_TRUE(atlas.rgba == own.rgba);
}

TEST(SdlAtlas, FreedSlotsAreReusedAndAFullPageOpensAnother)
{
    SoftwareRenderBackend backend(64, 64);
    EXPECT_FALSE(backend.usesAtlas());  // the software renderer keeps a texture per picture unless told
    backend.SetUseAtlas(true);
    const Bitmap small = Pattern(30, 30);  // 32 with its ring: the 64 slots, 256 to a page
    for (int round = 0; round < 5; ++round) {
        std::vector<TextureId> ids;
        for (int i = 0; i < 200; ++i) ids.push_back(backend.CreateTexture(small));
        for (TextureId id : ids) backend.DestroyTexture(id);
    }
    EXPECT_EQ(backend.atlasPageCount(), 1u);
    std::vector<TextureId> kept;
    for (int i = 0; i < 257; ++i) kept.push_back(backend.CreateTexture(small));
    EXPECT_EQ(backend.atlasPageCount(), 2u);
    backend.CreateTexture(Pattern(100, 60));  // another slot size: a page of its own kind
    EXPECT_EQ(backend.atlasPageCount(), 3u);
    EXPECT_EQ(backend.textureCount(), 258u);
}

TEST(SpriteBands, ALargeSpriteMadeInBandsMatchesTheSameSpriteMadeWhole)
{
    SdlImageRasterizer rasterizer;
    // A gradient, rounded corners and a circle that cross every band edge.
    const std::string svg =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-8 4 540 590"><defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)svg"
        R"svg(<stop offset="0" stop-color="#204060"/><stop offset="1" stop-color="#e0a040"/></linearGradient></defs>)svg"
        R"svg(<rect x="0" y="10" width="520" height="570" rx="60" fill="url(#g)"/><circle cx="260" cy="300" r="230" fill="#f0f0f0" opacity="0.5"/></svg>)svg";
    for (const auto& [w, h] : {std::pair{540, 590}, std::pair{333, 421}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Bitmap whole;
        ASSERT_TRUE(rasterizer.RasterizeSvg(svg, w, h, whole));
        Bitmap banded;
        banded.Resize(w, h);
        const int cuts[] = {0, h / 5, h / 2, h / 2 + 33, h};
        for (int b = 0; b + 1 < 5; ++b) {
            Bitmap band;
            ASSERT_TRUE(rasterizer.RasterizeSvg(SvgInfo::RowBand(svg, h, cuts[b], cuts[b + 1]), w, cuts[b + 1] - cuts[b], band));
            ASSERT_EQ(band.width, w);
            ASSERT_EQ(band.height, cuts[b + 1] - cuts[b]);
            for (int y = cuts[b]; y < cuts[b + 1]; ++y)
                std::memcpy(banded.At(0, y), band.At(0, y - cuts[b]), static_cast<std::size_t>(w) * 4u);
        }
        int worst = 0;
        for (std::size_t i = 0; i < whole.rgba.size(); ++i) worst = std::max(worst, std::abs(whole.rgba[i] - banded.rgba[i]));
        // The same picture but for a step of antialiasing on a few edge pixels, mostly where a band starts.
        EXPECT_LE(worst, 8);
        int rowsThatDiffer = 0;
        for (int y = 0; y < h; ++y)
            if (std::memcmp(whole.At(0, y), banded.At(0, y), static_cast<std::size_t>(w) * 4u) != 0) ++rowsThatDiffer;
        EXPECT_LE(rowsThatDiffer, 6);
    }
}
