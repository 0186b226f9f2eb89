// The shipped game drawn in software while it is played: the frame that opens a battle brings many sprites the
// renderer has never made; they are made in one batch before that frame is drawn, and the frame shows exactly
// what a renderer that had them all along shows.
#include <gtest/gtest.h>

#include "battle/BattleMaster.h"
#include "battle/BattleState.h"
#include "core/Game.h"
#include "platform/render/Graphics.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "platform/ui/Button.h"
#include "support/ImageCompare.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"

namespace {
class BattleDrawing : public PlayedGame {
protected:
    // A step and a drawn frame, as the window runs them.
    void Play(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i) {
            app->Frame(1.0f / 60.0f);
            Graphics::RenderFrame(app->scene());
        }
    }
    static Bitmap Pixels(SoftwareRenderBackend& aBackend)
    {
        Bitmap out;
        aBackend.ReadPixels(out);
        return out;
    }
};
} // namespace

TEST_F(BattleDrawing, TheFrameThatOpensABattleMakesItsNewSpritesAtOnceAndShowsThemAll)
{
    SeedSave(dir / "data", {{"stage", 2}});
    Boot();
    SoftwareRenderBackend& screen = SdlGraphics::InstallSoftware(270, 480);
    Play(90);
    Game* game = app->scene().FindObjectOfType<Game>();
    BattleMaster* battle = app->scene().FindObjectOfType<BattleMaster>();
    ASSERT_TRUE(game && battle);
    ASSERT_EQ(battle->BattleState(), BattleState::Idle);
    GameControlPanelController* panel = game->menu().Get<GameControlPanelController>();
    ASSERT_TRUE(panel && panel->view() && panel->view()->battleButton);

    // The Battle button pressed as a finger would, a frame drawn after each step until the fight is on.
    finger.Tap(PointOf(panel->view()->battleButton->gameObject()), 1);
    const SceneRenderer& renderer = *Graphics::renderer();
    std::uint64_t mostInOneFrame = 0;
    for (int i = 0; i < 900 && !(battle->BattleState() == BattleState::Battle && !battle->Enemies().empty()); ++i) {
        const std::uint64_t before = renderer.stats().spriteRasterizations;
        Play(1);
        mostInOneFrame = std::max(mostInOneFrame, renderer.stats().spriteRasterizations - before);
    }
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    ASSERT_FALSE(battle->Enemies().empty());
    Play(30);  // the hero shooting, enemies walking in
    EXPECT_GT(mostInOneFrame, 1u) << "the battle brought no frame with several new sprites";

    // A renderer that has made nothing yet draws the same frame in one go: every sprite made in its batch.
    const Bitmap warm = Pixels(screen);
    SoftwareRenderBackend cold(270, 480);
    SceneRenderer fresh(cold);
    fresh.Render(app->scene());
    EXPECT_EQ(fresh.stats().drawCalls, renderer.stats().drawCalls);
    EXPECT_GT(fresh.stats().spriteRasterizations, 10u);
    const ImageDiff diff = CompareImages(Pixels(cold), warm, 0);
    EXPECT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.pixelsOverTolerance, 0) << "worst channel difference " << diff.maxChannelDifference;
}
