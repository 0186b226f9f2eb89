// The end-of-stage screens in the real game: game over with its one-shot restart, and the reward screen whose
// claim counts the coins into the money at the end of the counter's animation.
#include "battle/BattleMaster.h"
#include "core/Game.h"
#include "platform/ui/Button.h"
#include "support/PlayedGame.h"
#include "ui/DebriefingController.h"
#include "ui/GameOverController.h"
#include "ui/Menu.h"

namespace {
class EndOfStageScreens : public PlayedGame {
protected:
    void BootAndSettle()
    {
        Boot();
        Run(90);
        game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
    }
    Game* game = nullptr;
};

TEST_F(EndOfStageScreens, RestartIsRaisedOnceCallsBackOnceAndHidesTheScreen)
{
    BootAndSettle();
    GameOverController& over = *game->menu().Get<GameOverController>();
    int restarts = 0, callbacks = 0;
    over.EventRestart.Add([&restarts] { ++restarts; });
    GameManager::Instance()->CallEventStageFailed();
    Run(150);  // shown two seconds after the failure
    ASSERT_TRUE(over.view()->IsVisible());
    over.OnRestart([&callbacks] { ++callbacks; });

    Tap(over.view()->restartButton->gameObject());
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(over.view()->IsHiding() || over.view()->IsHidden());
    over.view()->restartButton->Click();  // a second press during the hide
    EXPECT_EQ(restarts, 1);
    Run(60);
    EXPECT_TRUE(over.view()->IsHidden());
    EXPECT_EQ(app->scene().FindObjectOfType<BattleMaster>()->BattleState(), BattleState::Idle);

    // The callback was for one restart only.
    GameManager::Instance()->CallEventStageFailed();
    Run(150);
    Tap(over.view()->restartButton->gameObject());
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(EndOfStageScreens, AClaimCountsTheRewardIntoTheMoneyAtTheEndOfTheCountAndCanBeMadeOnce)
{
    BootAndSettle();
    DebriefingController& debriefing = *game->menu().Get<DebriefingController>();
    int claims = 0, callbacks = 0;
    debriefing.EventClaim.Add([&claims] { ++claims; });
    debriefing.SetReward(250).OnClaim([&callbacks] { ++callbacks; });
    debriefing.Show(false);
    EXPECT_TRUE(debriefing.view()->IsShowing());
    debriefing.Show(false);  // ignored while it shows
    debriefing.Hide(false);  // ignored too: it is not fully visible yet
    Run(60);
    ASSERT_TRUE(debriefing.view()->IsVisible());

    const int money = Money();
    Button& claim = *debriefing.view()->claimButton;
    Tap(claim.gameObject());  // 5 frames
    EXPECT_FALSE(claim.interactable);
    claim.Click();
    Run(170);  // 2.9 s after the press: still counting
    EXPECT_EQ(Money(), money);
    Run(20);  // 3.2 s: counted in
    EXPECT_EQ(Money(), money + 250);
    EXPECT_EQ(claims, 0);
    Run(60);  // 4.2 s: the claim is over
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Money(), money + 250);
    EXPECT_TRUE(debriefing.view()->IsVisible());  // the caller hides it
    debriefing.Hide(false);
    Run(60);
    EXPECT_TRUE(debriefing.view()->IsHidden());
}
} // namespace
