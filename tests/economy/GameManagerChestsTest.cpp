/*
 * Plays chest openings on a running game and checks the saved count, the button, the cooldown and
 * the coins that pay the reward. MakeFlow comes first in each test, because it builds the game
 * with the given number of chests. Opening is then triggered by a simulated tap or a direct call.
 * Time moves only through the fixture's waits and steps, so the state is read at chosen moments:
 * just after the tap, while the coins fly, and after they have landed.
 */
#include <gtest/gtest.h>

#include "BattleCoinsFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
class Chests : public BattleCoinsTest {
protected:
    Button& ChestButton() const { return *View().chestButton; }
    bool ButtonShown() const { return ChestButton().gameObject().activeSelf(); }
    std::string ButtonText() const { return View().chestCountText->text; }
    // Press and release go to the same point, which is taken from the button's current place. The
    // tick that follows lets the game handle both events before the caller checks anything.
    void TapChest()
    {
        Push(InputEventType::PointerDown, PointerAt(ChestButton()));
        Push(InputEventType::PointerUp, PointerAt(ChestButton()));
        Step(1, TICK);
    }
};
} // namespace

TEST_F(Chests, TheSavedCountShowsOnStartAndEachDropAddsOne)
{
    MakeFlow(0);
    EXPECT_FALSE(ButtonShown());
    manager->CallEventAddChest();
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(ButtonText(), "1");
    manager->CallEventAddChest();
    EXPECT_EQ(ButtonText(), "2");
    EXPECT_EQ(chests->Value(), 2);
}

TEST_F(Chests, ASavedCountIsShownAsSoonAsTheGameStarts)
{
    MakeFlow(3);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(ButtonText(), "3");
    EXPECT_FALSE(View().chestLocked()) << "a cooldown is not saved";
}

TEST_F(Chests, OpeningTheLastChestPaysTheStageRewardHidesTheButtonAndCoolsDown)
{
    MakeFlow(1);
    // Set before the tap, because the chest's worth is fixed when it opens.
    battleMaster->SetStage(3);  // chest reward 100
    TapChest();
    EXPECT_EQ(chests->Value(), 0);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(View().chestLocked());
    EXPECT_TRUE(View().chestProgress->gameObject().activeSelf());

    // Long enough for the burst to appear and short enough that it is still near the button, as
    // the position checks below need.
    Wait(0.1f);
    EnemyCoin* reward = ActiveReward();
    ASSERT_NE(reward, nullptr);
    const int drawn = reward->coinsCount;
    EXPECT_GE(drawn, 5);
    EXPECT_LE(drawn, 7);
    // The chest button sits in the merge panel; the burst starts on it.
    const Vector3 chest = ChestButton().transform().position();
    EXPECT_NEAR(reward->transform().position().x, chest.x, 0.5f);
    EXPECT_NEAR(reward->transform().position().y, chest.y, 0.5f);

    Wait(4);
    // As many coins fly as the object has images; each pays the reward divided by the drawn count.
    ASSERT_EQ(paid.size(), reward->coins().size());
    // The division drops the remainder: 5 drawn coins give 20 each, 6 give 16 and 7 give 14.
    for (int d : paid) EXPECT_EQ(d, 100 / drawn);
    EXPECT_FALSE(View().chestLocked());
    EXPECT_FALSE(View().chestProgress->gameObject().activeSelf());
    EXPECT_EQ(ActiveReward(), nullptr);
}

TEST_F(Chests, APressDuringTheCooldownOpensNothingAndOneAfterItOpensTheNext)
{
    MakeFlow(2);
    battleMaster->SetStage(1);
    TapChest();
    EXPECT_EQ(chests->Value(), 1);
    EXPECT_EQ(ButtonText(), "1");
    Wait(1);
    TapChest();
    EXPECT_EQ(chests->Value(), 1) << "the button is locked while it cools down";
    // With the wait of 1 above, the third tap comes a little over 2.1 after the first, so the
    // cooldown must end between those two moments.
    Wait(1.1f);
    TapChest();
    EXPECT_EQ(chests->Value(), 0);
    Wait(4);
    EXPECT_EQ(RewardObjects().size(), 2u) << "the second chest's burst ran while the first was still flying";
    EXPECT_GT(Paid(), 0);
}

TEST_F(Chests, OpeningWithoutAChestDoesNothing)
{
    MakeFlow(0);
    // Called directly because the button is hidden while there are no chests.
    chestsComponent->OpenChest();
    Wait(3);
    EXPECT_EQ(chests->Value(), 0);
    EXPECT_TRUE(RewardObjects().empty());
    EXPECT_FALSE(View().chestLocked());
}

TEST_F(Chests, TheRewardIsOwedFromTheOpeningAndEachCoinPaysItOff)
{
    MakeFlow(1);
    IntVariable& owed = Variable("ChestRewardOwed", 0);
    // Must be set before the tap, as the debt is written at the opening.
    chestsComponent->rewardOwed = &owed;
    battleMaster->SetStage(3);  // chest reward 100
    TapChest();
    Wait(0.1f);
    EnemyCoin* reward = ActiveReward();
    ASSERT_NE(reward, nullptr);
    const int drawn = reward->coinsCount;
    // The sum follows the number of flying coins, not the reward: ten coins at 100 / 6 = 16 would
    // owe 160.
    const int full = static_cast<int>(reward->coins().size()) * (100 / drawn);
    EXPECT_EQ(owed.Value(), full) << "owed as the chest opens, before any coin lands";

    // The stage moves on while the coins fly: they still pay what the chest was worth when it opened.
    battleMaster->SetStage(1);
    Wait(4);
    EXPECT_EQ(Paid(), full);
    for (int d : paid) EXPECT_EQ(d, 100 / drawn);
    EXPECT_EQ(owed.Value(), 0);
}

TEST_F(Chests, ACoinNeverPaysMoreThanIsOwed)
{
    MakeFlow(1);
    IntVariable& owed = Variable("ChestRewardOwed", 0);
    chestsComponent->rewardOwed = &owed;
    battleMaster->SetStage(3);
    TapChest();
    // No coin may have landed before the debt is cut, or its payment would push the total above
    // 30.
    Wait(0.1f);
    // A debt cut short behind the chest's back (a save edited by hand) ends the payments where it runs out.
    owed.SetValue(30);
    Wait(4);
    // At 16 a coin, for example, one coin pays 16, the next the 14 that are left, and later ones
    // nothing.
    EXPECT_EQ(Paid(), 30);
    EXPECT_EQ(owed.Value(), 0);
}
