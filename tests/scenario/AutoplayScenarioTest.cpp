// The bot at the controls of the shipped game, booted headless: everything it does arrives as pointer
// presses, moves and releases, and it gets a new game going, drinks a heal when the hero is low, restarts
// after a defeat and opens the chests it is given.
#include <gtest/gtest.h>

#include "battle/BattleMaster.h"
#include "economy/ConsumableData.h"
#include "platform/DataAsset.h"
#include "economy/chests/GameManagerChests.h"
#include "platform/ui/PointerInput.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"

namespace {
class AutoplayScenario : public PlayedGame {
protected:
    void Start()
    {
        options.autoplay = true;
        options.seed = 3;
        Boot();
        battle = app->scene().FindObjectOfType<BattleMaster>();
        ASSERT_NE(battle, nullptr);
        listening += PointerInput::EventPointerInput().Connect(&app->scene(), [this](const InputEvent& e) {
            if (e.type == InputEventType::PointerDown) ++presses;
        });
    }
    template <class F>
    bool RunUntil(F aDone, int aLimitSeconds)
    {
        for (int f = 0; f < aLimitSeconds * SECOND; ++f) {
            if (aDone()) return true;
            Run(1);
        }
        return aDone();
    }
    static const ConsumableData* Heal() { return AssetRegistry::Find<ConsumableData>("Heal"); }
    BattleMaster* battle = nullptr;
    int presses = 0;
    Subscriptions listening;
};
} // namespace

TEST_F(AutoplayScenario, ANewGameIsFoughtBoughtAndMergedUpToTheThirdStage)
{
    Start();
    const bool reached = RunUntil([&] { return battle->DisplayStage() >= 3; }, 6 * 60);
    ASSERT_TRUE(reached) << "stage " << battle->DisplayStage() << " after 6 game minutes";
    EXPECT_GE(Money(), 0);
    const std::string analytics = [&] {
        std::ifstream in(dir / "data" / "analytics.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    EXPECT_NE(analytics.find("\"weapon_open\""), std::string::npos) << "the bot merged a new weapon";
    EXPECT_GT(presses, 10) << "the bot plays with the finger";
}

TEST_F(AutoplayScenario, ALosingFightDrinksTheHealBelowFortyPercentAndIsRestartedAfterTheDefeat)
{
    // Stage 4 with the first slingshot and no coins for the Forge: the hero cannot win it.
    SeedSave(dir / "data", {{"stage", 4}, {"Money_value", 0}, {"Heal__count", 1}});
    Start();
    const ConsumableData* heal = Heal();
    ASSERT_NE(heal, nullptr);
    ASSERT_EQ(heal->Count(), 1);
    ASSERT_TRUE(RunUntil([&] { return battle->BattleState() == BattleState::Battle; }, 30)) << "the bot did not start the fight";
    ASSERT_TRUE(RunUntil([&] { return battle->IsHeroDown(); }, 180)) << "the hero did not fall";
    EXPECT_EQ(heal->Count(), 0) << "the heal was not drunk";
    ASSERT_TRUE(RunUntil([&] { return battle->BattleState() == BattleState::Idle && !battle->IsHeroDown(); }, 30))
        << "the bot did not restart";
    EXPECT_EQ(battle->DisplayStage(), 4);
}

TEST_F(AutoplayScenario, ChestsOnThePanelAreOpened)
{
    SeedSave(dir / "data", {{"stage", 2}, {"Chests_value", 2}});
    Start();
    auto* chests = app->scene().FindObjectOfType<GameManagerChests>();
    ASSERT_NE(chests, nullptr);
    ASSERT_EQ(chests->Count(), 2);
    EXPECT_TRUE(RunUntil([&] { return chests->Count() == 0; }, 60)) << chests->Count() << " chests left";
}
