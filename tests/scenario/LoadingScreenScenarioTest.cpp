// The shipped game's start drawn in software, frame by frame: the loading screen covers the game, so the first
// frame makes only what the loading screen shows; the game under it is made while it is still covered, so the
// frame the loading screen starts to fade makes nothing new, and shows exactly what a full draw shows.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/render/Graphics.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "support/ImageCompare.h"
#include "support/PlayedGame.h"

namespace {
class LoadingScreen : public PlayedGame {};
} // namespace

TEST_F(LoadingScreen, TheFirstFrameMakesOnlyWhatTheLoadingScreenShowsAndTheGameUnderItIsReadyWhenItLifts)
{
    Boot();
    SoftwareRenderBackend& screen = SdlGraphics::InstallSoftware(540, 960);
    const SceneRenderer& renderer = *Graphics::renderer();
    app->Frame(1.0f / 60.0f);
    Graphics::RenderFrame(app->scene());
    const std::uint64_t firstFrameSprites = renderer.stats().spriteRasterizations;
    EXPECT_GT(renderer.stats().hiddenItems, 20u) << "the loading screen hides the game on the first frame";
    // The two crossed staves and the spinner's coin.
    EXPECT_EQ(firstFrameSprites, 3u);

    // Played on at 60 fps until the loading screen no longer covers everything.
    int frame = 1;
    std::uint64_t before = 0;
    for (; frame < 600 && renderer.stats().hiddenItems > 0; ++frame) {
        before = renderer.stats().spriteRasterizations;
        app->Frame(1.0f / 60.0f);
        // Real time between frames, as a window has: the hidden sprites are made on other threads meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Graphics::RenderFrame(app->scene());
    }
    ASSERT_EQ(renderer.stats().hiddenItems, 0u) << "the loading screen never lifted";
    EXPECT_GT(frame, 10) << "the loading screen lifted before the game under it could be made";
    EXPECT_GT(before, firstFrameSprites) << "nothing was made while the game was covered";
    EXPECT_EQ(renderer.stats().spriteRasterizations, before) << "the frame the loading screen lifted made sprites";

    Bitmap shown;
    ASSERT_TRUE(screen.ReadPixels(shown));
    SoftwareRenderBackend cold(540, 960);
    SceneRenderer fresh(cold);
    fresh.Render(app->scene());
    Bitmap full;
    ASSERT_TRUE(cold.ReadPixels(full));
    const ImageDiff diff = CompareImages(shown, full, 0);
    EXPECT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.pixelsOverTolerance, 0) << "worst channel difference " << diff.maxChannelDifference;
}
