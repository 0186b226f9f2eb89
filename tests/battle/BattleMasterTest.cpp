/*
 * Tests BattleMaster alone, without the scenery and spawning components that work with it in a
 * battle. The tests call its methods directly, and listeners note the counters at the moment an
 * event is raised, so the expected lists fix both the order of events and what a listener may rely
 * on. MakeMaster supplies settings with a given number of stages; the last test leaves them out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleMaster.h"
#include "support/EngineFixture.h"
#include "BattleTestSupport.h"

namespace {
class BattleMasterTest : public EngineTest {
protected:
    // The settings come first, so that the component has its battle data once added. aStages is
    // the upper limit for Stage().
    BattleMaster& MakeMaster(int aStages)
    {
        MakeSettings({&MakeBattleData(aStages)});
        return SceneObject::Create("Battle").AddComponent<BattleMaster>();
    }
};
} // namespace

TEST_F(BattleMasterTest, StateChangesBeforeItsEventAndIsRaisedEvenWhenUnchanged)
{
    Subscriptions listening;
    BattleMaster& m = MakeMaster(3);
    EXPECT_EQ(m.BattleState(), BattleState::None);
    std::vector<std::string> seen;
    // Each entry pairs the event's argument with what the getter returns inside the listener;
    // equal halves show the state was written before the event.
    listening += m.EventBattleStateChanged.Connect([&](BattleState s) {
        seen.push_back(std::string(EnumName(s)) + "/" + std::string(EnumName(m.BattleState())));
    });
    m.CallEventChangeBattleState(BattleState::Idle);
    m.CallEventChangeBattleState(BattleState::Idle);
    m.CallEventChangeBattleState(BattleState::Battle);
    m.CallEventChangeBattleState(BattleState::Idle);
    EXPECT_EQ(seen, (std::vector<std::string>{"Idle/Idle", "Idle/Idle", "Battle/Battle", "Idle/Idle"}));
}

// Stage() stays between 1 and the stage count, while DisplayStage() is not clamped at either end.
// The two are counted separately: setting -4 and completing once gives stage 2, counted from 1,
// but shows -3; setting 7 of 10 and completing six times gives 10 and 13.
TEST_F(BattleMasterTest, StageCountersStopAtTheLastStageWhileTheShownNumberGoesOn)
{
    struct Case {
        int stages;
        int setStage;
        int completions;
        int stage;
        int displayStage;
    };
    const Case cases[] = {
        {10, 1, 0, 1, 1},    {10, 1, 1, 2, 2},   {10, 3, 2, 5, 5},   {10, 9, 1, 10, 10},
        {10, 10, 1, 10, 11}, {10, 10, 2, 10, 12}, {10, 7, 6, 10, 13}, {1, 1, 3, 1, 4},
        // Stage numbers beyond the stage list (a save from a longer list) or below 1 still name stage data.
        {10, 15, 0, 10, 15}, {10, 0, 0, 1, 0},    {10, -4, 1, 2, -3},
    };
    for (const Case& c : cases) {
        // Each case needs an empty world: the old scene is dropped, the context reset, and a new
        // scene made active before MakeMaster creates objects.
        scene.reset();
        Context::Reset();
        scene = std::make_unique<Scene>();
        scene->MakeActive();
        BattleMaster& m = MakeMaster(c.stages);
        m.SetStage(c.setStage);
        for (int i = 0; i < c.completions; ++i) m.CallEventStageCompleted();
        EXPECT_EQ(m.Stage(), c.stage) << c.stages << " stages, set " << c.setStage << ", " << c.completions << " done";
        EXPECT_EQ(m.DisplayStage(), c.displayStage) << c.stages << " stages, set " << c.setStage;
    }
}

// The report count in each note places the analytics among the events. A stage start is reported
// after its listeners ran, once per call, so two rooms give two level_start entries. Completion
// moves the stage to 5 before its event, yet the report sent afterwards still says 4. The room
// number survives completion and drops to 0 only through ResetRoom, which adds no note.
TEST_F(BattleMasterTest, EventsAndAnalyticsComeInTheirOrderWithTheCountersAlreadyMoved)
{
    Subscriptions listening;
    BattleMaster& m = MakeMaster(10);
    m.SetStage(4);
    std::vector<std::string> seen;
    auto note = [&](const char* aWhat) {
        seen.push_back(std::string(aWhat) + " stage " + std::to_string(m.Stage()) + "/" + std::to_string(m.DisplayStage()) +
                       " room " + std::to_string(m.Room()) + " reports " + std::to_string(TrackedReports().size()));
    };
    listening += m.EventStartStage.Connect([&] { note("start stage"); });
    listening += m.EventStartRoom.Connect([&] { note("start room"); });
    listening += m.EventRoomCompleted.Connect([&] { note("room completed"); });
    listening += m.EventStageCompleted.Connect([&] { note("stage completed"); });
    listening += m.EventDestroyAllEnemies.Connect([&] { note("destroy all"); });

    m.CallEventStartStage();
    m.CallEventStartRoom();
    m.CallEventRoomCompleted();
    m.CallEventStartStage();
    m.CallEventStartRoom();
    m.CallEventRoomCompleted();
    m.CallEventStageCompleted();
    m.ResetRoom();
    m.CallEventDestroyAllEnemies();

    EXPECT_EQ(seen, (std::vector<std::string>{
                        "start stage stage 4/4 room 0 reports 0",
                        "start room stage 4/4 room 0 reports 1",
                        "room completed stage 4/4 room 1 reports 1",
                        "start stage stage 4/4 room 1 reports 1",
                        "start room stage 4/4 room 1 reports 2",
                        "room completed stage 4/4 room 2 reports 2",
                        "stage completed stage 5/5 room 2 reports 2",
                        "destroy all stage 5/5 room 0 reports 3",
                    }));
    EXPECT_EQ(TrackedReports(),
              (std::vector<std::string>{"level_start Stage=4", "level_start Stage=4", "level_finish Stage=4"}));
}

// Reports use the shown number, not the clamped one. The second finish says 3 although Stage() is
// still 2.
TEST_F(BattleMasterTest, LevelFinishReportsTheStageJustFinishedPastTheLastStage)
{
    BattleMaster& m = MakeMaster(2);
    m.SetStage(2);
    m.CallEventStartStage();
    m.CallEventStageCompleted();
    m.CallEventStartStage();
    m.CallEventStageCompleted();
    EXPECT_EQ(TrackedReports(), (std::vector<std::string>{"level_start Stage=2", "level_finish Stage=2",
                                                          "level_start Stage=3", "level_finish Stage=3"}));
    EXPECT_EQ(m.Stage(), 2);
}

// Without settings the stage count is 0, which must not act as an upper limit, or stage 3 would be
// cut down.
TEST_F(BattleMasterTest, WithoutBattleDataTheCountersFollowTheirNumbersUnclamped)
{
    auto& m = SceneObject::Create("Battle").AddComponent<BattleMaster>();
    EXPECT_EQ(m.battleData(), nullptr);
    EXPECT_EQ(m.StageCount(), 0);
    m.SetStage(3);
    EXPECT_EQ(m.Stage(), 3);
    EXPECT_EQ(m.DisplayStage(), 3);
}
