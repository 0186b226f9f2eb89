/*
 * Runs the state machine agent on an object in a test scene and judges it mostly by the order of
 * calls its states receive. A test describes states and transitions in a preset, has MakeAgent
 * activate an object carrying the agent, then reads the shared journal that the states write to.
 * Step advances frames, and each frame executes the current state if there is one. Warnings raised
 * while building are seen only when the LogCapture exists before MakeAgent is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/statemachine/KeshFsmAgent.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"

namespace {

// Writes each call it receives into the test's journal as "object.Call".
class JournalState : public KeshFsmState {
public:
    // Static because the agent copies its states from a template while it builds, so a test has no
    // instance to hand a journal to beforehand.
    inline static Journal* sink = nullptr;
    // Keeps the name of the object passed to Create, which the tests expect to be the agent's
    // object and not the state's own.
    std::string createdBy;

    void Create(SceneObject& aAgentObject) override
    {
        createdBy = aAgentObject.GetName();
        Note("Create");
    }
    void Enter() override { Note("Enter"); }
    void Execute() override { Note("Execute"); }
    void Exit() override { Note("Exit"); }

private:
    void Note(const char* aWhat)
    {
        // The name is read at call time, so the journal shows "A.Create" and not the template's
        // "StateProto". With a null sink the call is dropped.
        if (sink) sink->Add(gameObject().GetName() + "." + aWhat);
    }
};

// Not derived from KeshFsmState, so a template carrying it can be instantiated but offers the
// agent no state.
class NotAState : public Component {};

} // namespace

class KeshFsmAgentTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        JournalState::sink = &journal;
        Resources::Register("Fsm/State", [] {
            auto proto = SceneObject::CreateDormant("StateProto");
            proto->AddComponent<JournalState>();
            return proto;
        });
        Resources::Register("Fsm/Plain", [] {
            auto proto = SceneObject::CreateDormant("PlainProto");
            proto->AddComponent<NotAState>();
            return proto;
        });
        // Gives the same template a second key, so a preset may name it by path or by guid.
        Resources::RegisterGuid("3f0c-state", "Fsm/State");
    }
    void TearDown() override
    {
        // Cleared before the base tears down, so a state called during that teardown finds no sink
        // and leaves the journal alone.
        JournalState::sink = nullptr;
        EngineTest::TearDown();
    }

    // A preset of states named A, B, C… with the given default flags and (from, to) transitions.
    KeshFsmPreset& MakePreset(std::vector<bool> aDefaults, std::vector<std::pair<int, int>> aTransitions)
    {
        // The counter keeps asset names distinct when one test makes several presets:
        // "TestPreset0", then "TestPreset1". The reference is mutable so that a test can alter the
        // preset before building an agent from it.
        auto& preset = AssetRegistry::Create<KeshFsmPreset>("TestPreset" + std::to_string(_presets++));
        for (std::size_t i = 0; i < aDefaults.size(); ++i)
            preset.states.push_back({std::string(1, static_cast<char>('A' + i)), {"Fsm/State"}, {}, aDefaults[i]});
        for (auto [from, to] : aTransitions) preset.transitions.push_back({from, to});
        return preset;
    }
    // The agent is built when its object first becomes active, after the preset is set.
    KeshFsmAgent& MakeAgent(const KeshFsmPreset* aPreset, bool aDebugLog = true)
    {
        SceneObject& object = SceneObject::Create("Agent");
        // Switched off before the component is added, so that the preset and debugLog are both in
        // place when activation starts the build. The flag matters that early because duplicate
        // transitions are already reported during the build.
        object.SetActive(false);
        auto& agent = object.AddComponent<KeshFsmAgent>();
        agent.finiteStateMachinePreset = aPreset;
        agent.debugLog = aDebugLog;
        object.SetActive(true);
        return agent;
    }
    // Reads the state object's own flag, not that of its parents. The index must name an existing
    // state, as the result of StateAt is dereferenced.
    static bool Active(const KeshFsmAgent& aAgent, int aIndex) { return aAgent.StateAt(aIndex)->gameObject().activeSelf(); }

    int _presets = 0;
};

TEST_F(KeshFsmAgentTest, BuildsEveryStateUnderTheAgentAndEntersTheDefault)
{
    KeshFsmAgent& agent = MakeAgent(&MakePreset({false, true, false}, {{1, 2}}));
    // B is entered before C is created: the build finishes one state, entering it if it is a
    // default, before it starts the next. Enter on a default state therefore can't count on later
    // states being there.
    EXPECT_EQ(journal.Joined(), "A.Create B.Create B.Enter C.Create");
    ASSERT_EQ(agent.StateCount(), 3);
    EXPECT_EQ(agent.DefaultStateIndex(), 1);
    EXPECT_EQ(agent.CurrentStateIndex(), 1);
    EXPECT_EQ(agent.CurrentState(), agent.StateAt(1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(agent.StateAt(i)->gameObject().parent(), &agent.gameObject());
        EXPECT_EQ(agent.StateAt(i)->gameObject().GetName(), std::string(1, static_cast<char>('A' + i)));
        // The cast holds because the template used by MakePreset puts a JournalState on every
        // state object.
        EXPECT_EQ(static_cast<JournalState*>(agent.StateAt(i))->createdBy, "Agent");
        EXPECT_EQ(Active(agent, i), i == 1);
    }
    ASSERT_EQ(agent.Transitions().size(), 1u);

    journal.Clear();
    Step(2);
    EXPECT_EQ(journal.Joined(), "B.Execute B.Execute");
}

TEST_F(KeshFsmAgentTest, PerformStateFollowsTransitionsOrIsForced)
{
    LogCapture log;
    KeshFsmAgent& agent = MakeAgent(&MakePreset({true, false, false}, {{0, 1}, {1, 2}}));
    journal.Clear();

    // The pair (0, 1) exists, so no force is needed. The old state exits before the new one
    // enters, and the active flags follow.
    EXPECT_TRUE(agent.PerformState(1, false));
    EXPECT_EQ(journal.Joined(), "A.Exit B.Enter");
    EXPECT_FALSE(Active(agent, 0));
    EXPECT_TRUE(Active(agent, 1));

    journal.Clear();
    // Pairs work in one direction only: (0, 1) doesn't permit 1 to 0. A refused request leaves B
    // current, and the next frame still executes it.
    EXPECT_FALSE(agent.PerformState(0, false));  // no way back from B
    EXPECT_EQ(journal.Joined(), "");
    EXPECT_EQ(agent.CurrentStateIndex(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find transition from `B` to `A` state!"));
    Step();
    EXPECT_EQ(journal.Joined(), "B.Execute");

    journal.Clear();
    // The same move from 1 to 0 that was refused above succeeds, because forcing passes over the
    // transition check.
    EXPECT_TRUE(agent.PerformState(0, true));
    EXPECT_EQ(journal.Joined(), "B.Exit A.Enter");
    EXPECT_EQ(agent.CurrentState(), agent.StateAt(0));
}

TEST_F(KeshFsmAgentTest, WithoutADefaultNothingRunsUntilForced)
{
    KeshFsmAgent& agent = MakeAgent(&MakePreset({false, false}, {{0, 1}}));
    EXPECT_EQ(journal.Joined(), "A.Create B.Create");
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
    EXPECT_EQ(agent.DefaultStateIndex(), -1);
    EXPECT_EQ(agent.CurrentState(), nullptr);
    EXPECT_FALSE(Active(agent, 0));
    EXPECT_FALSE(Active(agent, 1));
    journal.Clear();
    Step(3);
    EXPECT_EQ(journal.Joined(), "");

    EXPECT_FALSE(agent.PerformState(1, false));  // there is no pair from "no state"
    EXPECT_TRUE(agent.PerformState(1, true));     // nothing to exit
    EXPECT_EQ(journal.Joined(), "B.Enter");
    Step();
    // The journal wasn't cleared after the forced change, so B.Enter is still in front of the
    // frame's Execute.
    EXPECT_EQ(journal.Joined(), "B.Enter B.Execute");
}

// Each default is entered as it is built, with no Exit for the earlier one, so A stays active
// beside C. The default index keeps the first match, 0, while the current index takes the last, 2.
TEST_F(KeshFsmAgentTest, TwoDefaultsAreBothEnteredAndTheLaterOneRuns)
{
    KeshFsmAgent& agent = MakeAgent(&MakePreset({true, false, true}, {}));
    EXPECT_EQ(journal.Joined(), "A.Create A.Enter B.Create C.Create C.Enter");
    EXPECT_EQ(agent.DefaultStateIndex(), 0);
    EXPECT_EQ(agent.CurrentStateIndex(), 2);
    EXPECT_TRUE(Active(agent, 0));
    EXPECT_FALSE(Active(agent, 1));
    EXPECT_TRUE(Active(agent, 2));
}

TEST_F(KeshFsmAgentTest, BadPresetsAreReportedAndBuildNoBrokenState)
{
    {
        LogCapture log;
        KeshFsmAgent& agent = MakeAgent(nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "KeshFsmAgent `Agent` have no FSM preset."));
        EXPECT_EQ(agent.StateCount(), 0);
        EXPECT_EQ(agent.CurrentStateIndex(), -1);
    }
    {
        // The missing template is the default: the build stops at it and leaves no current state.
        LogCapture log;
        KeshFsmPreset& preset = MakePreset({false, true, false}, {{0, 1}});
        // A at index 0 is already built when B fails, hence one state. Transitions are not reached
        // after the stop, so the pair (0, 1) is absent as well.
        preset.states[1].stateTemplate = {"Fsm/Missing"};
        KeshFsmAgent& agent = MakeAgent(&preset);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "KeshFsmAgent `" + preset.name() + "` have no state prefab for `B` state!"));
        EXPECT_EQ(agent.StateCount(), 1);
        EXPECT_EQ(agent.CurrentStateIndex(), -1);
        EXPECT_TRUE(agent.Transitions().empty());
        // A frame with a built state but no current one must pass without trouble.
        Step();
    }
    {
        LogCapture log;
        KeshFsmPreset& preset = MakePreset({true}, {});
        // This template loads, so an instance is already placed under the agent when the state
        // turns out to be absent. That explains a child count of 1 beside a state count of 0 until
        // the frame ends.
        preset.states[0].stateTemplate = {"Fsm/Plain"};
        KeshFsmAgent& agent = MakeAgent(&preset);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(agent.StateCount(), 0);
        EXPECT_EQ(agent.gameObject().childCount(), 1);  // marked, freed at the end of the frame
        Step();
        EXPECT_EQ(agent.gameObject().childCount(), 0);
    }
}

TEST_F(KeshFsmAgentTest, TemplatesResolveByGuidToo)
{
    KeshFsmPreset& preset = MakePreset({true}, {});
    // SetUp maps this guid to "Fsm/State", so the journal reads just as it would for a path.
    preset.states[0].stateTemplate = {"3f0c-state"};
    KeshFsmAgent& agent = MakeAgent(&preset);
    EXPECT_EQ(agent.StateCount(), 1);
    EXPECT_EQ(journal.Joined(), "A.Create A.Enter");
}

TEST_F(KeshFsmAgentTest, RemoveStateDropsItsTransitionsAndKeepsOtherIndices)
{
    // Removing index 1 drops (0, 1), (1, 2) and (2, 1), which leaves (0, 2) and (2, 0) in their
    // old order.
    KeshFsmAgent& agent = MakeAgent(&MakePreset({false, false, true}, {{0, 1}, {1, 2}, {2, 1}, {0, 2}, {2, 0}}));
    JournalState* b = static_cast<JournalState*>(agent.StateAt(1));
    // Taken before the removal, since the agent no longer leads to the object afterwards. It can
    // still be read until the frame ends.
    SceneObject* bObject = &b->gameObject();
    agent.RemoveState(*b);
    EXPECT_FALSE(agent.Contains(*b));
    EXPECT_TRUE(bObject->IsDestroyed());
    ASSERT_EQ(agent.StateCount(), 2);
    // Pairs naming index 1 are gone; the others keep their old numbers.
    ASSERT_EQ(agent.Transitions().size(), 2u);
    EXPECT_EQ(agent.Transitions()[0].from, 0);
    EXPECT_EQ(agent.Transitions()[0].to, 2);
    EXPECT_EQ(agent.Transitions()[1].from, 2);
    EXPECT_EQ(agent.Transitions()[1].to, 0);
    // The running state C moved from index 2 to 1 and is still the one that runs.
    EXPECT_EQ(agent.CurrentStateIndex(), 1);
    EXPECT_EQ(agent.CurrentState()->gameObject().GetName(), "C");
    journal.Clear();
    Step();
    EXPECT_EQ(journal.Joined(), "C.Execute");

    // Removing the running state picks no successor: the current index becomes -1 and later frames
    // execute nothing.
    agent.RemoveState(*agent.CurrentState());
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
    journal.Clear();
    Step();
    EXPECT_EQ(journal.Joined(), "");
}

TEST_F(KeshFsmAgentTest, DuplicatesWarnAndTransitionsKeepTheirOrder)
{
    LogCapture log;
    // The second (0, 1) raises a warning but is stored all the same, so the list holds two
    // entries.
    KeshFsmAgent& agent = MakeAgent(&MakePreset({true, false}, {{0, 1}, {0, 1}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Transition from `A` to `B already exists!"));
    EXPECT_EQ(agent.Transitions().size(), 2u);

    // Unlike a repeated transition, a repeated state is turned away, and the count stays at 2.
    agent.AddState(*agent.StateAt(0), true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't to add state `A` because it is already exists!"));
    EXPECT_EQ(agent.StateCount(), 2);

    // The list grows to (0, 1), (0, 1), (1, 0). Removing one (0, 1) leaves (0, 1), (1, 0), so that
    // pair is still found until it is removed once more.
    agent.AddTransition(1, 0);
    agent.RemoveTransition(0, 1);  // the first of the two
    ASSERT_EQ(agent.Transitions().size(), 2u);
    EXPECT_EQ(agent.Transitions()[0].to, 1);
    EXPECT_EQ(agent.Transitions()[1].from, 1);
    EXPECT_TRUE(agent.ContainsTransition(0, 1));
    agent.RemoveTransition(0, 1);
    EXPECT_FALSE(agent.ContainsTransition(0, 1));
    agent.RemoveTransition(5, 5);  // absent: nothing happens
    EXPECT_TRUE(agent.ContainsTransition(1, 0));
}

TEST_F(KeshFsmAgentTest, WarningsNeedDebugLogButABadTargetIsAlwaysReported)
{
    LogCapture log;
    // With debugLog off, neither the duplicate pair nor the refused move from 1 to 0 is logged.
    KeshFsmAgent& agent = MakeAgent(&MakePreset({true, false}, {{0, 1}, {0, 1}}), false);
    EXPECT_TRUE(agent.PerformState(1, false));
    EXPECT_FALSE(agent.PerformState(0, false));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Forcing skips the transition check but not the range check. With two states, 7 and -1 are
    // both refused, each with a warning, and state 1 stays current.
    EXPECT_FALSE(agent.PerformState(7, true));
    EXPECT_FALSE(agent.PerformState(-1, true));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(agent.CurrentStateIndex(), 1);
}

TEST_F(KeshFsmAgentTest, ClearDestroysEveryStateAndStopsRunning)
{
    KeshFsmAgent& agent = MakeAgent(&MakePreset({true, false}, {{0, 1}}));
    // Collected before Clear, because StateAt has nothing to return afterwards. The pointers are
    // good only until Step, when the marked objects are freed.
    std::vector<SceneObject*> objects{&agent.StateAt(0)->gameObject(), &agent.StateAt(1)->gameObject()};
    agent.Clear();
    EXPECT_EQ(agent.StateCount(), 0);
    EXPECT_TRUE(agent.Transitions().empty());
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
    for (SceneObject* o : objects) EXPECT_TRUE(o->IsDestroyed());
    journal.Clear();
    Step();
    EXPECT_EQ(journal.Joined(), "");
    EXPECT_EQ(agent.gameObject().childCount(), 0);
}

TEST_F(KeshFsmAgentTest, PresetLoadsFromContent)
{
    // The type has to be registered before loading, so that the "type" entry in the document can
    // be matched to a class.
    AssetRegistry::RegisterType<KeshFsmPreset>("KeshFsmPreset");
    // Idle names its template by path and Chase by guid. Chase gives no position or isDefault, and
    // the journal below shows it created but not entered.
    AssetRegistry::LoadDocuments({{"EnemyBrain", R"({
        "type": "KeshFsmPreset",
        "states": [{"name": "Idle", "stateTemplate": "Fsm/State", "position": [10, 20], "isDefault": true},
                   {"name": "Chase", "stateTemplate": "3f0c-state"}],
        "transitions": [{"fromStateIndex": 0, "toStateIndex": 1}],
        "properties": [{"name": "speed", "kind": "Float", "floatValue": 2.5}]
    })"}});
    const auto* preset = AssetRegistry::Find<KeshFsmPreset>("EnemyBrain");
    ASSERT_NE(preset, nullptr);
    ASSERT_EQ(preset->states.size(), 2u);
    EXPECT_TRUE(preset->states[0].isDefault);
    EXPECT_EQ(preset->states[0].position, Vector2(10, 20));
    EXPECT_EQ(preset->properties[0].kind, PropKind::Float);
    EXPECT_FLOAT_EQ(preset->properties[0].floatValue, 2.5f);

    KeshFsmAgent& agent = MakeAgent(preset);
    EXPECT_EQ(journal.Joined(), "Idle.Create Idle.Enter Chase.Create");
    EXPECT_TRUE(agent.PerformState(1, false));

    // An unknown template in content is rejected at load time, whereas one assigned in code is
    // reported only when an agent builds from the preset.
    EXPECT_THROW(AssetRegistry::LoadDocuments({{"BadBrain", R"({"type": "KeshFsmPreset",
        "states": [{"name": "X", "stateTemplate": "Fsm/Nowhere"}]})"}}),
                 ContentError);
}
