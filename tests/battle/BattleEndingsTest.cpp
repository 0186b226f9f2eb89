// How a battle ends when its endings collide: a hero who falls in the frame that clears the last room has
// lost, and neither that room nor the stage completes.
#include <gtest/gtest.h>

#include "BattleFlowFixture.h"

namespace {
class BattleEndingsTest : public BattleFlowTest {};
} // namespace

TEST_F(BattleEndingsTest, AHeroFallingWithTheLastEnemyLosesTheRoomAndTheStage)
{
    Subscriptions listening;
    struct Case {
        const char* name;
        int rooms;
    };
    // The last enemy of a middle room, and of the last room.
    for (Case c : {Case{"middle room", 2}, Case{"last room", 1}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        AddStage(std::vector<std::vector<BattleEnemiesSpawnData>>(c.rooms, {Group(1, 0, {0.2f, 0.2f})}));
        MakeBattle();
        Step();
        int roomsCompleted = 0, stagesCompleted = 0;
        listening += battleMaster->EventRoomCompleted.Connect([&] { ++roomsCompleted; });
        listening += battleMaster->EventStageCompleted.Connect([&] { ++stagesCompleted; });
        if (c.rooms == 2) {
            // The first room is fought and won as usual.
            StartBattle();
            Step(60 * 8);
            ASSERT_EQ(LiveEnemies().size(), 1u);
            LiveEnemies()[0]->CallEventDie();
            Step(60 * 8);
            ASSERT_EQ(roomsCompleted, 1);
        } else {
            StartBattle();
            Step(60 * 8);
        }
        ASSERT_EQ(LiveEnemies().size(), 1u);
        const int roomsBefore = roomsCompleted;
        // One frame: the last enemy and the hero both fall.
        LiveEnemies()[0]->CallEventDie();
        hero->CallEventDie();
        Step(60 * 10);
        EXPECT_EQ(roomsCompleted, roomsBefore);
        EXPECT_EQ(stagesCompleted, 0);
        EXPECT_EQ(battleMaster->BattleState(), BattleState::Battle);
        EXPECT_EQ(battleMaster->Stage(), 1);
    }
}
