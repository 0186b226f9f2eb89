// The end-of-stage screens in the real game: game over with its one-shot restart, and the reward screen whose
// claim counts the coins into the money at the end of the counter's animation.
#include "battle/BattleMaster.h"
#include "battle/characters/CharacterHealth.h"
#include "battle/characters/CharacterMaster.h"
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
        BootPastTheStart();
        game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
    }
    Game* game = nullptr;
};

// A fresh save fights stage 1 at once; the hero falls in it.
TEST_F(EndOfStageScreens, RestartIsRaisedOnceCallsBackOnceRaisesTheHeroAndHidesTheScreen)
{
    Subscriptions listening;
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    BattleMaster* battle = app->scene().FindObjectOfType<BattleMaster>();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);
    ASSERT_FALSE(battle->PlayerCharacters().empty());
    CharacterMaster* hero = battle->PlayerCharacters()[0].Get();
    ASSERT_NE(hero, nullptr);
    const CharacterHealth* health = hero->GetComponent<CharacterHealth>();
    ASSERT_NE(health, nullptr);
    GameOverController& over = *game->menu().Get<GameOverController>();
    int restarts = 0, callbacks = 0, resurrections = 0;
    listening += over.EventRestart.Connect([&restarts] { ++restarts; });
    listening += hero->EventResurrect.Connect(hero, [&resurrections] { ++resurrections; });

    hero->CallEventDamage(health->Health());
    ASSERT_TRUE(hero->IsDead());
    Run(150);  // shown two seconds after the fall
    ASSERT_TRUE(over.view()->IsVisible());
    over.OnRestart([&callbacks] { ++callbacks; });

    Tap(over.view()->restartButton->gameObject());
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(resurrections, 1);
    EXPECT_FALSE(hero->IsDead());
    EXPECT_TRUE(over.view()->IsHiding() || over.view()->IsHidden());
    over.view()->restartButton->Click();  // a second press during the hide
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(resurrections, 1);
    Run(60);
    EXPECT_TRUE(over.view()->IsHidden());
    EXPECT_EQ(battle->BattleState(), BattleState::Idle);
    EXPECT_EQ(battle->PlayerCharacters()[0].Get(), hero);  // the same hero, standing again

    // The callback was for one restart only.
    hero->CallEventDamage(health->Health());
    ASSERT_TRUE(hero->IsDead());
    Run(150);
    ASSERT_TRUE(over.view()->IsVisible());
    Tap(over.view()->restartButton->gameObject());
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(resurrections, 2);
}

TEST_F(EndOfStageScreens, AClaimCountsTheRewardIntoTheMoneyAtTheEndOfTheCountAndCanBeMadeOnce)
{
    Subscriptions listening;
    ASSERT_NO_FATAL_FAILURE(BootAndSettle());
    DebriefingController& debriefing = *game->menu().Get<DebriefingController>();
    int claims = 0, callbacks = 0;
    listening += debriefing.EventClaim.Connect([&claims] { ++claims; });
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
