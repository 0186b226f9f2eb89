#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFlowFixture.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {
class BattleSpawnEnemiesTest : public BattleFlowTest {
protected:
    // Game seconds at which the enemy list grew, one entry per new enemy, until aSeconds have passed.
    std::vector<float> JoinTimes(float aSeconds)
    {
        std::vector<float> out;
        std::size_t seen = battleMaster->Enemies().size();
        const float start = Time::time();
        while (Time::time() - start < aSeconds - 1e-4f) {
            Step();
            for (std::size_t i = seen; i < battleMaster->Enemies().size(); ++i) out.push_back(Time::time() - start);
            seen = battleMaster->Enemies().size();
        }
        return out;
    }
    void Kill(CharacterMaster* aEnemy) { aEnemy->CallEventDie(); }
};
} // namespace

TEST_F(BattleSpawnEnemiesTest, EnemiesKeepTheirLevelsUpToTheLastStageThenGainPerStageBeyond)
{
    for (int i = 0; i < 5; ++i) AddStage({{Group(1, 0, {1, 1})}});
    gameSettings->enemyLevelIncreaseByStage = 3;
    MakeBattle();
    struct Case {
        int displayStage;
        int level;
    };
    for (Case c : {Case{1, 2}, Case{5, 2}, Case{6, 5}, Case{7, 8}}) {
        battleMaster->SetStage(c.displayStage);
        EXPECT_EQ(spawner->EnemyLevel(2), c.level) << "display stage " << c.displayStage;
    }

    // The idle spawn writes the level it gives.
    battleMaster->SetStage(6);
    LogCapture log;
    battleMaster->CallEventChangeBattleState(BattleState::Idle);
    Step(3);
    ASSERT_EQ(LiveEnemies().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Enemy level = 4"));  // the idle entry is level 1: 1 + 3
    EXPECT_EQ(LiveEnemies()[0]->Level(), 4);
}

TEST_F(BattleSpawnEnemiesTest, IdleEnemiesComeOneAtATimeFromTheRightEdgeAndEachDeathSendsTheNext)
{
    AddStage({{Group(1, 0, {1, 1})}});
    MakeBattle();
    Step();  // the first frame places the spawn areas at the right screen edge
    const float edge = Camera::ScreenToWorld(Camera::MainView(), Vector3(static_cast<float>(Screen::width()), 0, 0)).x;
    EXPECT_FLOAT_EQ(spawner->spawnAreaIdle->transform().position().x, edge);
    EXPECT_FLOAT_EQ(spawner->spawnAreaBattle->transform().position().x, edge + 120);
    EXPECT_FLOAT_EQ(spawner->spawnAreaIdle->transform().position().y, 380);

    battleMaster->CallEventChangeBattleState(BattleState::Idle);
    EXPECT_TRUE(battleMaster->Enemies().empty());  // joins once its instantiation is done
    Step(2);
    ASSERT_EQ(LiveEnemies().size(), 1u);
    CharacterMaster* first = LiveEnemies()[0];
    EXPECT_EQ(first->transform().parent(), battleMaster->enemiesContainer.Get());
    const Vector3 at = first->transform().position();
    EXPECT_GE(at.x, edge - 50.0f);
    EXPECT_LE(at.x, edge + 50.0f);
    EXPECT_GE(at.y, 365.0f);
    EXPECT_LE(at.y, 395.0f);
    Seconds(1.0f);
    EXPECT_LT(first->transform().position().x, at.x);  // walking to the hero
    EXPECT_EQ(LiveEnemies().size(), 1u);                // and no second one meanwhile

    const int listenersAlive = first->EventDie.Count();
    Kill(first);
    EXPECT_TRUE(battleMaster->Enemies().empty());
    EXPECT_EQ(first->EventDie.Count(), listenersAlive - 1);  // the spawner lets go of a dead enemy
    Step(2);
    ASSERT_EQ(LiveEnemies().size(), 1u);
    CharacterMaster* second = LiveEnemies()[0];
    EXPECT_NE(second, first);

    // A death reported twice sends one enemy, not two.
    Kill(first);
    Step(2);
    ASSERT_EQ(LiveEnemies().size(), 1u);
    EXPECT_EQ(LiveEnemies()[0], second);
}

TEST_F(BattleSpawnEnemiesTest, ARoomsGroupsSpawnSideBySideAndTheRoomWaitStartsOneIntervalAfterTheLastSpawn)
{
    Subscriptions listening;
    AddStage({{Group(3, 0, {1, 1}), Group(1, 2, {0.5f, 0.5f})}});
    MakeBattle();
    battleMaster->CallEventChangeBattleState(BattleState::Battle);
    int completed = 0;
    listening += battleMaster->EventRoomCompleted.Connect([&] { ++completed; });

    battleMaster->CallEventStartRoom();
    EXPECT_EQ(spawner->spawnedEnemies().size(), 2u);
    const std::vector<float> joins = JoinTimes(2.9f);
    // Spawns at 0, 1, 2 and 2 s; each joins the list a frame later.
    ASSERT_EQ(joins.size(), 4u);
    const float expected[] = {0, 1, 2, 2};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(joins[i], expected[i], 2.5f / 60.0f) << i;
    EXPECT_EQ(spawner->spawnedEnemies().size(), 1u);  // the first group waits out its last interval
    Seconds(0.2f);
    EXPECT_TRUE(spawner->spawnedEnemies().empty());

    // The room wait holds while anyone lives, and reports within a check of the last death.
    for (CharacterMaster* e : LiveEnemies()) {
        EXPECT_EQ(completed, 0);
        Kill(e);
        Step();
    }
    Seconds(0.12f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(battleMaster->Room(), 1);
    Seconds(1.0f);
    EXPECT_EQ(EnemyObjects(), 0);  // killing a battle enemy spawns nothing
}

TEST_F(BattleSpawnEnemiesTest, AnEmptyGroupSpawnsNothingAndLeavesAfterItsDelay)
{
    Subscriptions listening;
    AddStage({{Group(0, 1, {1, 1})}});
    MakeBattle();
    battleMaster->CallEventChangeBattleState(BattleState::Battle);
    int completed = 0;
    listening += battleMaster->EventRoomCompleted.Connect([&] { ++completed; });
    battleMaster->CallEventStartRoom();
    Seconds(0.9f);
    EXPECT_EQ(spawner->spawnedEnemies().size(), 1u);
    Seconds(0.2f);
    EXPECT_TRUE(spawner->spawnedEnemies().empty());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(EnemyObjects(), 0);
}

TEST_F(BattleSpawnEnemiesTest, ARoomWithoutGroupsIsClearedAtOnce)
{
    Subscriptions listening;
    AddStage({{}, {Group(1, 0, {1, 1})}});
    MakeBattle();
    battleMaster->CallEventChangeBattleState(BattleState::Battle);
    int completed = 0;
    listening += battleMaster->EventRoomCompleted.Connect([&] { ++completed; });
    battleMaster->CallEventStartRoom();
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(battleMaster->Room(), 1);
}

TEST_F(BattleSpawnEnemiesTest, AWholeStageWalksEveryRoomAndCompletesAtTheStartOfTheRoomAfterTheLast)
{
    Subscriptions listening;
    AddStage({{Group(1, 0, {1, 1})}, {Group(2, 0.5f, {0.2f, 0.2f})}});
    AddStage({{Group(1, 0, {1, 1})}});
    battleData->roomMoveDistance = 1;
    MakeBattle();
    HubLog heroLog;
    heroLog.Watch(*hero);
    std::vector<std::string> flow;
    listening += battleMaster->EventStartStage.Connect([&] { flow.push_back("start stage room " + std::to_string(battleMaster->Room())); });
    listening += battleMaster->EventStartRoom.Connect([&] { flow.push_back("start room " + std::to_string(battleMaster->Room())); });
    listening += battleMaster->EventRoomCompleted.Connect([&] { flow.push_back("room completed " + std::to_string(battleMaster->Room())); });
    listening += battleMaster->EventStageCompleted.Connect([&] { flow.push_back("stage completed"); });

    battleMaster->CallEventChangeBattleState(BattleState::Idle);
    Step(2);
    ASSERT_EQ(LiveEnemies().size(), 1u);
    const Ref<CharacterMaster> idle(LiveEnemies()[0]);

    StartBattle();  // the idle enemy goes, the hero walks
    EXPECT_TRUE(battleMaster->Enemies().empty());
    EXPECT_FALSE(idle);
    EXPECT_EQ(heroLog.lines.back(), "play walk loop");

    for (int guard = 0; guard < 2000 && flow.size() < 9; ++guard) {
        Step();
        for (CharacterMaster* e : LiveEnemies())
            if (Time::frameCount() % 20 == 0) Kill(e);
    }
    // The room logic hears a cleared room before this log does, so each next walk is written first.
    EXPECT_EQ(flow, (std::vector<std::string>{"start stage room 0", "start room 0", "start stage room 1", "room completed 1",
                                              "start room 1", "start stage room 2", "room completed 2", "start room 2",
                                              "stage completed"}));
    EXPECT_EQ(battleMaster->DisplayStage(), 2);
    Seconds(2.0f);
    EXPECT_EQ(flow.size(), 9u);  // the walk after the last room spawned nobody and ended the stage once
    EXPECT_TRUE(battleMaster->Enemies().empty());
}

TEST_F(BattleSpawnEnemiesTest, ABattleCancelsAnIdleEnemyStillOnItsWay)
{
    AddStage({{Group(1, 5, {1, 1})}});
    MakeBattle();
    battleMaster->CallEventChangeBattleState(BattleState::Idle);
    battleMaster->CallEventChangeBattleState(BattleState::Idle);  // a second chain replaces the first
    Step(3);
    EXPECT_EQ(LiveEnemies().size(), 1u);
    EXPECT_EQ(EnemyObjects(), 1);

    Kill(LiveEnemies()[0]);  // the next one is on its way...
    StartBattle();           // ...when the battle begins
    Step(3);
    EXPECT_TRUE(battleMaster->Enemies().empty());
    EXPECT_EQ(EnemyObjects(), 0);
}

TEST_F(BattleSpawnEnemiesTest, DestroyingAllEnemiesStopsTheWavesAndDropsSpawnsOnTheirWay)
{
    Subscriptions listening;
    AddStage({{Group(3, 0, {1, 1})}});
    MakeBattle();
    battleMaster->CallEventChangeBattleState(BattleState::Battle);
    int completed = 0;
    listening += battleMaster->EventRoomCompleted.Connect([&] { ++completed; });
    battleMaster->CallEventStartRoom();
    Seconds(1.0f);  // the second spawn has just begun
    ASSERT_EQ(LiveEnemies().size(), 1u);
    battleMaster->CallEventDestroyAllEnemies();
    EXPECT_TRUE(battleMaster->Enemies().empty());
    Seconds(4.0f);
    EXPECT_EQ(EnemyObjects(), 0);
    EXPECT_TRUE(battleMaster->Enemies().empty());
    EXPECT_EQ(completed, 0);
}

TEST_F(BattleSpawnEnemiesTest, AStageWithoutDataSpawnsNothingAndSaysWhichStage)
{
    MakeBattle();  // no stages at all
    battleMaster->SetStage(3);
    LogCapture log;
    battleMaster->CallEventChangeBattleState(BattleState::Idle);
    Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find enemySpawnData for stage 3 in BattleData"));
    EXPECT_EQ(EnemyObjects(), 0);
}

TEST_F(BattleSpawnEnemiesTest, WithoutAHeroNoIdleEnemyComes)
{
    AddStage({{Group(1, 0, {1, 1})}});
    MakeBattle(false);
    battleMaster->CallEventChangeBattleState(BattleState::Idle);
    Seconds(1.0f);
    EXPECT_EQ(EnemyObjects(), 0);
}
