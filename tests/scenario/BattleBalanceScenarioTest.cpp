// The battle's balance in the real game, booted headless on the shipped content: a fresh save fights its way
// through the first stage with no input at all, and a hero who never merged falls on stages 3 and 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/BalanceModel.h"
#include "battle/BattleMaster.h"
#include "battle/StageData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Game.h"
#include "platform/ui/Button.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"

namespace {
class BattleBalanceScenario : public PlayedGame {
protected:
    void SetUp() override
    {
        PlayedGame::SetUp();
        options.seed = 7;  // the same spawn draws on every run
    }
    BattleMaster* Battle() const { return app->scene().FindObjectOfType<BattleMaster>(); }
    std::string Analytics() const
    {
        std::ifstream in(dir / "data" / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Frames until aDone holds, at most aLimitSeconds of game time.
    template <class Done>
    int RunUntil(Done aDone, int aLimitSeconds)
    {
        int frames = 0;
        for (; !aDone() && frames < aLimitSeconds * SECOND; ++frames) Run(1);
        return frames;
    }
};
} // namespace

TEST_F(BattleBalanceScenario, AFreshSaveClearsTheFirstStageWithNoInputInOneToThreeMinutes)
{
    Boot();
    BattleMaster* battle = Battle();
    ASSERT_NE(battle, nullptr);
    const int moneyAtStart = Money();
    // The counter reads 0 until the level is prepared, in the first frames; the battle starts with it.
    const int frames = RunUntil([battle] { return battle->Stage() >= 2 || battle->IsHeroDown(); }, 240);
    const double seconds = static_cast<double>(frames) / SECOND;
    std::printf("stage 1 with no input: cleared after %.2f s of game time\n", seconds);

    ASSERT_FALSE(battle->IsHeroDown()) << "the hero fell after " << seconds << " s";
    ASSERT_EQ(battle->Stage(), 2) << "still fighting after " << seconds << " s";
    EXPECT_EQ(battle->BattleState(), BattleState::Idle);
    EXPECT_GE(seconds, 45.0);
    EXPECT_LE(seconds, 180.0);
    EXPECT_NE(Analytics().find(R"("event":"level_finish","params":{"Stage":"1"})"), std::string::npos);

    // The paper model behind docs/balance.md agrees with the game, and every enemy's coins arrived (the idle
    // income adds to them, so the money is at least the stage's coins up).
    BalanceModel model;
    ASSERT_TRUE(model.error().empty()) << model.error();
    const StageData& first = *model.stages().front();
    EXPECT_NEAR(seconds, model.PlayStage(first, 1).seconds, 3.0);
    EXPECT_GE(Money(), moneyAtStart + model.StageCoins(first));
}

TEST_F(BattleBalanceScenario, AHeroWhoNeverMergedFallsOnStagesThreeAndFour)
{
    for (int stage : {3, 4}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        app.reset();
        Context::Reset();
        std::filesystem::remove_all(dir / "data");
        ASSERT_NO_FATAL_FAILURE(SeedSave(dir / "data", {{"stage", stage}}));
        Boot();
        Run(SECOND);
        BattleMaster* battle = Battle();
        ASSERT_NE(battle, nullptr);
        ASSERT_EQ(battle->Stage(), stage);
        ASSERT_EQ(battle->BattleState(), BattleState::Idle) << "a saved stage past the first waits for the battle button";

        Game* game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        GameControlPanelView* panel = game->menu().Get<GameControlPanelController>()->view();
        ASSERT_TRUE(panel && panel->battleButton);
        Tap(panel->battleButton->gameObject());
        ASSERT_EQ(battle->BattleState(), BattleState::Battle);

        const int frames = RunUntil([battle] { return battle->IsHeroDown() || battle->BattleState() != BattleState::Battle; }, 300);
        const double seconds = static_cast<double>(frames) / SECOND;
        std::printf("stage %d with the slingshot: %s %.2f s after the battle button\n", stage,
                    battle->IsHeroDown() ? "the hero fell" : "the battle ended", seconds);
        EXPECT_TRUE(battle->IsHeroDown()) << "the battle ended after " << seconds << " s without a defeat";
        EXPECT_EQ(battle->Stage(), stage);
        Run(2);
        EXPECT_NE(Analytics().find(R"("event":"level_failed","params":{"Stage":")" + std::to_string(stage) + "\"}"),
                  std::string::npos);
    }
}

// Far past the last authored stage the battle repeats it with its own enemy levels, so the top weapon still
// answers it: the enemies that come in on stage 40 are no stronger than the last stage's.
TEST_F(BattleBalanceScenario, AStageFarPastTheLastSendsTheLastStagesEnemyLevels)
{
    ASSERT_NO_FATAL_FAILURE(SeedSave(dir / "data", {{"stage", 40}}));
    Boot();
    Run(SECOND);
    BalanceModel model;
    ASSERT_TRUE(model.error().empty()) << model.error();
    int lastStageTop = 0;
    for (const auto& room : model.stages().back()->battleEnemies)
        for (const auto& group : room.enemies) lastStageTop = std::max(lastStageTop, group.enemyLevel);
    BattleMaster* battle = Battle();
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->DisplayStage(), 40);
    Game* game = app->scene().FindObjectOfType<Game>();
    ASSERT_NE(game, nullptr);
    GameControlPanelView* panel = game->menu().Get<GameControlPanelController>()->view();
    ASSERT_TRUE(panel && panel->battleButton);
    Tap(panel->battleButton->gameObject());
    ASSERT_EQ(battle->BattleState(), BattleState::Battle);

    int seen = 0, highest = 0;
    RunUntil([&] {
        for (auto& enemy : battle->Enemies())
            if (CharacterMaster* e = enemy.Get()) {
                ++seen;
                highest = std::max(highest, e->Level());
            }
        return battle->IsHeroDown() || battle->BattleState() != BattleState::Battle;
    }, 60);
    ASSERT_GT(seen, 0) << "no enemy came in";
    EXPECT_LE(highest, lastStageTop);
}
