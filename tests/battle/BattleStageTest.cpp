#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/BattleMaster.h"
#include "battle/BattleStage.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "persistence/SaveBoxLoader.h"
#include "persistence/ScopedTempDir.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SqlitePrefsStore.h"
#include "support/EngineFixture.h"

namespace {
// The flow part of the main scene: the bootstrapper with the game manager and the battle below it.
struct FlowScene {
    GameManager* manager = nullptr;
    BattleMaster* master = nullptr;
    BattleStage* stage = nullptr;
    SceneObject* battleObject = nullptr;
};

class BattleStageTest : public EngineTest {
protected:
    FlowScene Build(int aStages)
    {
        BattleData& data = MakeBattleData(aStages);
        auto root = SceneObject::CreateDormant("Game");
        root->AddComponent<Settings>()._references = {&data};
        root->AddComponent<Game>();
        auto managerObject = SceneObject::CreateDormant("GameManager");
        FlowScene s;
        s.manager = &managerObject->AddComponent<GameManager>();
        auto battle = SceneObject::CreateDormant("Battle");
        s.battleObject = battle.get();
        s.master = &battle->AddComponent<BattleMaster>();
        s.stage = &battle->AddComponent<BattleStage>();
        root->AddChild(std::move(managerObject));
        root->AddChild(std::move(battle));
        scene->AddRoot(std::move(root));
        return s;
    }

    // A restart of the app: everything goes but the save file.
    FlowScene Restart(const std::string& aSavePath, int aStages)
    {
        scene.reset();
        Prefs::Shutdown();
        Context::Reset();
        Prefs::Use(SqlitePrefsStore::Open(aSavePath));
        scene = std::make_unique<Scene>();
        scene->MakeActive();
        return Build(aStages);
    }
};
} // namespace

TEST_F(BattleStageTest, AFreshSaveWithoutAHeroPreparesTheLevelIdleAtStageOne)
{
    FlowScene s = Build(10);
    std::vector<std::string> seen;
    s.manager->EventLevelPrepared.Add([&] {
        seen.push_back("prepared " + std::string(EnumName(s.master->BattleState())) + " stage " +
                       std::to_string(s.master->Stage()) + "/" + std::to_string(s.master->DisplayStage()));
    });
    LogCapture log;
    s.manager->CallEventPrepareLevel();
    EXPECT_EQ(seen, (std::vector<std::string>{"prepared Idle stage 1/1"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OnBattleStateChanged battleState = Idle"));
    EXPECT_TRUE(TrackedReports().empty());  // no battle was started
}

TEST_F(BattleStageTest, ASavedStageIsRestoredToBothCountersAndTheShownNumberIsNotReadBack)
{
    SaveBox saved;
    saved.stage = 3;
    saved.displayStage = 7;
    SaveBoxLoader::Write(saved);
    FlowScene s = Build(10);
    s.manager->CallEventPrepareLevel();
    EXPECT_EQ(s.master->BattleState(), BattleState::Idle);
    EXPECT_EQ(s.master->Stage(), 3);
    EXPECT_EQ(s.master->DisplayStage(), 3);
}

TEST_F(BattleStageTest, StartingABattleResetsTheRoomsAndReportsTheStage)
{
    FlowScene s = Build(10);
    s.manager->CallEventPrepareLevel();
    s.master->CallEventRoomCompleted();
    std::vector<std::string> seen;
    s.master->EventBattleStateChanged.Add([&](BattleState b) { seen.push_back(std::string(EnumName(b))); });
    s.master->EventStartStage.Add([&] { seen.push_back("start stage, room " + std::to_string(s.master->Room())); });
    LogCapture log;
    s.stage->StartBattle();
    EXPECT_EQ(seen, (std::vector<std::string>{"Battle", "start stage, room 0"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OnBattleStateChanged battleState = Battle"));
    EXPECT_EQ(TrackedReports(), (std::vector<std::string>{"level_start Stage=1"}));
}

TEST_F(BattleStageTest, ACompletedStageIsSavedBeforeTheGameReturnsToIdle)
{
    FlowScene s = Build(10);
    s.manager->CallEventPrepareLevel();
    s.stage->StartBattle();
    SaveBox whenIdle;
    s.master->EventBattleStateChanged.Add([&](BattleState) { whenIdle = SaveBoxLoader::Load(); });
    s.master->CallEventStageCompleted();
    EXPECT_EQ(s.master->BattleState(), BattleState::Idle);
    EXPECT_EQ(whenIdle.stage, 2);
    EXPECT_EQ(whenIdle.displayStage, 2);
}

TEST_F(BattleStageTest, ADisabledStageNeitherPreparesNorSaves)
{
    FlowScene s = Build(10);
    s.battleObject->SetActive(false);
    s.manager->CallEventPrepareLevel();
    EXPECT_EQ(s.master->BattleState(), BattleState::None);
    s.master->CallEventStageCompleted();
    EXPECT_EQ(SaveBoxLoader::Load().stage, 1);
    s.battleObject->SetActive(true);
    s.manager->CallEventPrepareLevel();
    EXPECT_EQ(s.master->BattleState(), BattleState::Idle);
}

TEST_F(BattleStageTest, ProgressSurvivesARestartAndPastTheLastStageTheShownNumberRestartsFromTheSavedStage)
{
    ScopedTempDir dir;
    const std::string save = dir.File("save.db");
    FlowScene s = Restart(save, 3);
    s.manager->CallEventPrepareLevel();
    for (int i = 0; i < 2; ++i) {
        s.stage->StartBattle();
        s.master->CallEventStageCompleted();
    }
    EXPECT_EQ(s.master->Stage(), 3);

    s = Restart(save, 3);
    s.manager->CallEventPrepareLevel();
    EXPECT_EQ(s.master->BattleState(), BattleState::Idle);
    EXPECT_EQ(s.master->Stage(), 3);
    EXPECT_EQ(s.master->DisplayStage(), 3);
    for (int i = 0; i < 2; ++i) {
        s.stage->StartBattle();
        s.master->CallEventStageCompleted();
    }
    EXPECT_EQ(s.master->Stage(), 3);
    EXPECT_EQ(s.master->DisplayStage(), 5);
    EXPECT_EQ(SaveBoxLoader::Load().displayStage, 5);

    s = Restart(save, 3);
    s.manager->CallEventPrepareLevel();
    EXPECT_EQ(s.master->Stage(), 3);
    EXPECT_EQ(s.master->DisplayStage(), 3);
    Prefs::Shutdown();
}
