/*
 * Drives the battle flow from the request to prepare a level, through completed stages, to a
 * restart of the app, and checks what the battle and the save hold at each point. Build() makes
 * the scene, Prepare() asks the manager for a level and steps frames until the hero has arrived,
 * and the tests then call the battle's events by hand. Finished preparations are counted in
 * `prepared`, which the waiting helpers compare against. Save data has to be written before the
 * preparation that is to read it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/BattleMaster.h"
#include "battle/BattleStage.h"
#include "battle/characters/CharacterFixture.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "persistence/SaveBoxLoader.h"
#include "persistence/ScopedTempDir.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SqlitePrefsStore.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"

namespace {
// The flow part of the main scene: the bootstrapper with the game manager and the battle below it, whose
// hero is the shipped template.
struct FlowScene {
    // These pointers own nothing and lead into the scene that Build() filled. They dangle once
    // Restart() drops that scene, so callers take over the FlowScene it returns.
    GameManager* manager = nullptr;
    BattleMaster* master = nullptr;
    BattleStage* stage = nullptr;
    SceneObject* battleObject = nullptr;
    Transform* spawnPoint = nullptr;
};

class BattleStageTest : public CharacterTest {
protected:
    // Puts the tree together detached and hands it to the scene last, so Settings already lists
    // the battle data and the stage has its spawn point when AddRoot runs.
    FlowScene Build(int aStages)
    {
        MakeHeroData();
        BattleData& data = MakeBattleData(aStages);
        data.playerReference.guid = Kind(CharacterTemplates::HERO_PATH).guid;
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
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
        auto spawn = SceneObject::CreateDormant("PlayerSpawnPoint");
        s.spawnPoint = &spawn->transform();
        s.stage->playerSpawnPoint = s.spawnPoint;
        battle->AddChild(std::move(spawn));
        root->AddChild(std::move(managerObject));
        root->AddChild(std::move(battle));
        scene->AddRoot(std::move(root));
        // The count starts over with a new scene, so the first preparation brings it to 1.
        prepared = 0;
        listening += s.manager->EventLevelPrepared.Connect([this] { ++prepared; });
        return s;
    }

    // The preparation ends once the hero has arrived, a frame or so after the request.
    bool Prepared(int aBefore)
    {
        // Stops at the first change or after ten frames. Asking for exactly one more makes a
        // preparation that does not end fail, and also one that reports twice in the same frame.
        for (int frame = 0; frame < 10 && prepared == aBefore; ++frame) Step();
        return prepared == aBefore + 1;
    }
    bool Prepare(const FlowScene& aScene)
    {
        // Read before the request, so that a preparation ending inside the call would still be
        // counted.
        const int before = prepared;
        aScene.manager->CallEventPrepareLevel();
        return Prepared(before);
    }

    // A restart of the app: everything goes but the save file.
    FlowScene Restart(const std::string& aSavePath, int aStages)
    {
        // The order matters: the scene goes while its store and context still exist, and the types
        // are registered again after the reset, before Build() creates objects.
        scene.reset();
        Prefs::Shutdown();
        Context::Reset();
        Prefs::Use(SqlitePrefsStore::Open(aSavePath));
        RegisterGameTypes();
        scene = std::make_unique<Scene>();
        scene->MakeActive();
        return Build(aStages);
    }

    int prepared = 0;
    Subscriptions listening;
};

void SeedStage(int aStage)
{
    // The shown number keeps its default here, since preparation takes both counters from the
    // stage.
    SaveBox saved;
    saved.stage = aStage;
    SaveBoxLoader::Write(saved);
}
} // namespace

TEST_F(BattleStageTest, AFreshSaveSpawnsTheHeroAtTheSpawnPointAndFightsStageOneAtOnce)
{
    // Hides the fixture's member of the same name, so connections made here end with the test body
    // while the fixture's counter stays connected.
    Subscriptions listening;
    FlowScene s = Build(10);
    std::vector<std::string> seen;
    // Notes the state at the moment of the event: the battle must be running and the hero listed
    // by then, not a frame later.
    listening += s.manager->EventLevelPrepared.Connect([&] {
        seen.push_back("prepared " + std::string(EnumName(s.master->BattleState())) + " stage " +
                       std::to_string(s.master->Stage()) + "/" + std::to_string(s.master->DisplayStage()) + " heroes " +
                       std::to_string(s.master->PlayerCharacters().size()));
    });
    LogCapture log;
    // Called directly and not through Prepare(), to look at the time between the request and the
    // hero's arrival.
    s.manager->CallEventPrepareLevel();
    EXPECT_TRUE(seen.empty()) << "the hero is made on a later frame";
    ASSERT_TRUE(Prepared(0));
    EXPECT_EQ(seen, (std::vector<std::string>{"prepared Battle stage 1/1 heroes 1"}));

    ASSERT_EQ(s.master->PlayerCharacters().size(), 1u);
    CharacterMaster* hero = s.master->PlayerCharacters()[0].Get();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->data, nullptr);
    EXPECT_TRUE(hero->data->isPlayer);
    EXPECT_EQ(hero->transform().parent(), s.spawnPoint);
    EXPECT_FLOAT_EQ(hero->transform().position().x, s.spawnPoint->position().x);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OnBattleStateChanged battleState = Battle"));
    EXPECT_EQ(TrackedReports(), (std::vector<std::string>{"level_start Stage=1"}));

    // A second preparation keeps the one hero.
    ASSERT_TRUE(Prepare(s));
    EXPECT_EQ(s.master->PlayerCharacters().size(), 1u);
    EXPECT_EQ(s.master->PlayerCharacters()[0].Get(), hero);
    // The list and the spawn point's children are both counted, so a second hero that was made but
    // not listed would show too.
    EXPECT_EQ(s.spawnPoint->gameObject().childCount(), 1);
}

TEST_F(BattleStageTest, ASavedStageIsRestoredToBothCountersAndWaitsIdleWithTheHeroStanding)
{
    // The two saved numbers differ, so a 3 in both counters has to come from `stage`.
    SaveBox saved;
    saved.stage = 3;
    saved.displayStage = 7;
    SaveBoxLoader::Write(saved);
    FlowScene s = Build(10);
    ASSERT_TRUE(Prepare(s));
    // Stage 1 starts its battle during preparation, while a later saved stage waits for
    // StartBattle().
    EXPECT_EQ(s.master->BattleState(), BattleState::Idle);
    EXPECT_EQ(s.master->Stage(), 3);
    EXPECT_EQ(s.master->DisplayStage(), 3);  // the shown number is not read back
    EXPECT_EQ(s.master->PlayerCharacters().size(), 1u);
    EXPECT_TRUE(TrackedReports().empty());  // no battle was started
}

TEST_F(BattleStageTest, StartingABattleResetsTheRoomsAndReportsTheStage)
{
    Subscriptions listening;
    // Stage 2 leaves the game idle after preparation, so the events and the single report below
    // come from StartBattle().
    SeedStage(2);
    FlowScene s = Build(10);
    ASSERT_TRUE(Prepare(s));
    ASSERT_EQ(s.master->BattleState(), BattleState::Idle);
    // One room is reported complete before the start, and the start must still announce room 0.
    s.master->CallEventRoomCompleted();
    std::vector<std::string> seen;
    listening += s.master->EventBattleStateChanged.Connect([&](BattleState b) { seen.push_back(std::string(EnumName(b))); });
    // The room is read inside the handler, so it has to be reset before the event goes out.
    listening += s.master->EventStartStage.Connect([&] { seen.push_back("start stage, room " + std::to_string(s.master->Room())); });
    LogCapture log;
    s.stage->StartBattle();
    EXPECT_EQ(seen, (std::vector<std::string>{"Battle", "start stage, room 0"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OnBattleStateChanged battleState = Battle"));
    EXPECT_EQ(TrackedReports(), (std::vector<std::string>{"level_start Stage=2"}));
}

TEST_F(BattleStageTest, ACompletedStageIsSavedBeforeTheGameReturnsToIdle)
{
    Subscriptions listening;
    FlowScene s = Build(10);
    ASSERT_TRUE(Prepare(s));
    ASSERT_EQ(s.master->BattleState(), BattleState::Battle);  // the first stage, fought at once
    SaveBox whenIdle;
    // Loads the save at the very moment the state changes. If the save were written after the
    // change, this would still read stage 1.
    listening += s.master->EventBattleStateChanged.Connect([&](BattleState) { whenIdle = SaveBoxLoader::Load(); });
    s.master->CallEventStageCompleted();
    EXPECT_EQ(s.master->BattleState(), BattleState::Idle);
    EXPECT_EQ(whenIdle.stage, 2);
    EXPECT_EQ(whenIdle.displayStage, 2);
}

TEST_F(BattleStageTest, ADisabledStageNeitherPreparesNorSpawnsNorSaves)
{
    FlowScene s = Build(10);
    // The manager sits beside the battle in the tree and stays active, so the request is still
    // sent but the disabled battle does not react.
    s.battleObject->SetActive(false);
    s.manager->CallEventPrepareLevel();
    Step(5);
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(s.master->BattleState(), BattleState::None);
    EXPECT_TRUE(s.master->PlayerCharacters().empty());
    s.master->CallEventStageCompleted();
    // A fresh save loads as stage 1, so the completion wrote nothing.
    EXPECT_EQ(SaveBoxLoader::Load().stage, 1);
    s.battleObject->SetActive(true);
    // Prepare() accepts exactly one new preparation, so the request made while disabled is not
    // caught up on later.
    ASSERT_TRUE(Prepare(s));
    EXPECT_EQ(s.master->BattleState(), BattleState::Battle);
    EXPECT_EQ(s.master->PlayerCharacters().size(), 1u);
}

TEST_F(BattleStageTest, ProgressSurvivesARestartAndPastTheLastStageTheShownNumberRestartsFromTheSavedStage)
{
    ScopedTempDir dir;
    const std::string save = dir.File("save.db");
    // Restart() is used even for the first start, because it puts the save into the file under
    // `dir`.
    FlowScene s = Restart(save, 3);
    ASSERT_TRUE(Prepare(s));
    // Two completions take the stage from 1 through 2 to 3, the last of three.
    for (int i = 0; i < 2; ++i) {
        s.stage->StartBattle();
        s.master->CallEventStageCompleted();
    }
    EXPECT_EQ(s.master->Stage(), 3);

    s = Restart(save, 3);
    ASSERT_TRUE(Prepare(s));
    EXPECT_EQ(s.master->BattleState(), BattleState::Idle);
    EXPECT_EQ(s.master->Stage(), 3);
    EXPECT_EQ(s.master->DisplayStage(), 3);
    // Stage 3 has no successor, so the stage stays at 3 while the shown number goes from 3 through
    // 4 to 5.
    for (int i = 0; i < 2; ++i) {
        s.stage->StartBattle();
        s.master->CallEventStageCompleted();
    }
    EXPECT_EQ(s.master->Stage(), 3);
    EXPECT_EQ(s.master->DisplayStage(), 5);
    EXPECT_EQ(SaveBoxLoader::Load().displayStage, 5);

    s = Restart(save, 3);
    ASSERT_TRUE(Prepare(s));
    EXPECT_EQ(s.master->Stage(), 3);
    EXPECT_EQ(s.master->DisplayStage(), 3);
    // Closes the store before `dir` goes out of scope and takes the save's directory with it.
    Prefs::Shutdown();
}
