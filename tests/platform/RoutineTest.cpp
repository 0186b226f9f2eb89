/*
 * Runs coroutine routines on a component and checks in which frame, and in which part of it, each
 * step goes on. The host's routines append words to its log, so the log is the order of execution;
 * a test starts routines, moves the game on with Step and compares. A start runs the body up to
 * its first wait at once, so the log already holds an entry before the first Step. Step(n) moves n
 * frames of 1/60 s, and the waits here are chosen around that length.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace {
// The log is shared by all routines of one host, so with two of them running its size counts the
// steps of both.
struct RoutineHost : Component {
    std::vector<std::string> log;
    Routine Steps()
    {
        log.push_back("a");
        co_yield nullptr;
        log.push_back("b");
        co_yield WaitEndOfFrame{};
        log.push_back("c");
        co_yield WaitSeconds{0.5f};
        log.push_back("d");
    }
    Routine Child()
    {
        log.push_back("child1");
        co_yield nullptr;
        log.push_back("child2");
    }
    Routine Parent()
    {
        log.push_back("parent1");
        co_yield Child();
        log.push_back("parent2");
    }
    Routine Forever()
    {
        for (;;) {
            log.push_back("tick");
            co_yield nullptr;
        }
    }
    Routine RealWait()
    {
        co_yield WaitRealSeconds{0.1f};
        log.push_back("real");
    }
    Routine GameWait()
    {
        co_yield WaitSeconds{0.1f};
        log.push_back("game");
    }
    Routine Throws()
    {
        log.push_back("before");
        co_yield nullptr;
        throw std::runtime_error("routine failed");
    }
};
} // namespace

using Routines = EngineTest;

TEST_F(Routines, FirstStepRunsInsideStartThenWaitsResumeInTheirPhase)
{
    auto& h = SceneObject::Create("h").AddComponent<RoutineHost>();
    h.StartRoutine(h.Steps());
    EXPECT_EQ(h.log, (std::vector<std::string>{"a"}));
    Step();  // next frame: b, then the same frame's end: c
    EXPECT_EQ(h.log, (std::vector<std::string>{"a", "b", "c"}));
    Step(29);  // 29/60 s < 0.5 s
    EXPECT_EQ(h.log.size(), 3u);
    // The 30th frame completes 30/60 = 0.5 s, so the wait ends here. "d" is the last statement,
    // and a finished routine leaves the running count.
    Step(1);
    EXPECT_EQ(h.log.back(), "d");
    EXPECT_EQ(scene->routines().RunningCount(), 0u);
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn)
{
    auto& h = SceneObject::Create("h").AddComponent<RoutineHost>();
    h.StartRoutine(h.Parent());
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent1", "child1"}));
    // One frame yields both entries: the parent goes on in the frame in which its child ends, not
    // in the one after.
    Step();
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent1", "child1", "child2", "parent2"}));
}

TEST_F(Routines, SurviveDisabledHostEndOnDeactivationOrDestroy)
{
    struct Case {
        const char* what;
        std::function<void(RoutineHost&)> act;
        bool keepsRunning;
    };
    const Case cases[] = {
        {"host disabled", [](RoutineHost& h) { h.SetEnabled(false); }, true},
        {"object deactivated", [](RoutineHost& h) { h.gameObject().SetActive(false); }, false},
        {"parent deactivated", [](RoutineHost& h) { h.gameObject().parent()->SetActive(false); }, false},
        {"host destroyed", [](RoutineHost& h) { Destroy(h); }, false},
        {"stop one", [](RoutineHost& h) { h.StopAllRoutines(); }, false},
    };
    for (const auto& c : cases) {
        auto& parent = SceneObject::Create("p");
        auto& h = SceneObject::Create("h", &parent).AddComponent<RoutineHost>();
        h.StartRoutine(h.Forever());
        c.act(h);
        // Taken after the action, so the tick logged inside StartRoutine is already counted and
        // only the next two frames can add more.
        const auto before = h.log.size();
        Step(2);
        // The search includes inactive objects and gives null once the host is destroyed. The host
        // is looked up again because h may dangle after Step; null counts as no growth.
        RoutineHost* alive = parent.GetComponentInChildren<RoutineHost>(true);
        const auto after = alive ? alive->log.size() : before;
        EXPECT_EQ(after > before, c.keepsRunning) << c.what;
        // Reactivating does not bring a routine back.
        if (alive && !c.keepsRunning) {
            // Either the object or its parent may be the one switched off, so both are switched
            // on.
            alive->gameObject().SetActive(true);
            parent.SetActive(true);
            const auto n = alive->log.size();
            Step(2);
            EXPECT_EQ(alive->log.size(), n) << c.what;
        }
        // Destruction completes in the following Step, which keeps this case's objects out of the
        // next.
        Destroy(parent);
        Step();
    }
}

TEST_F(Routines, StopOneLeavesTheOthers)
{
    auto& h = SceneObject::Create("h").AddComponent<RoutineHost>();
    auto first = h.StartRoutine(h.Forever());
    h.StartRoutine(h.Forever());
    h.StopRoutine(first);
    // Drops the ticks both starts logged; the single entry after one frame comes from the routine
    // not stopped.
    h.log.clear();
    Step();
    EXPECT_EQ(h.log.size(), 1u);
}

TEST_F(Routines, StartingOnAnInactiveHostLogsAnErrorAndRunsNothing)
{
    auto& o = SceneObject::Create("sleeping");
    auto& h = o.AddComponent<RoutineHost>();
    o.SetActive(false);
    LogCapture log;
    auto handle = h.StartRoutine(h.Forever());
    EXPECT_FALSE(handle);
    // A started Forever would have ticked inside the call, so an empty log shows that its body was
    // not entered.
    EXPECT_TRUE(h.log.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'sleeping' is inactive"));
}

TEST_F(Routines, RealTimeWaitsRunAtTimeScaleZeroGameWaitsDoNot)
{
    auto& h = SceneObject::Create("h").AddComponent<RoutineHost>();
    Time::SetTimeScale(0);
    h.StartRoutine(h.RealWait());
    h.StartRoutine(h.GameWait());
    // 12 frames are 0.2 s, past both 0.1 s waits, yet only the real-time one ends.
    Step(12);
    EXPECT_EQ(h.log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    // 7/60 s is about 0.117 s, just enough for a game wait that has gained nothing during the
    // stop.
    Step(7);
    EXPECT_EQ(h.log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutine)
{
    auto& h = SceneObject::Create("h").AddComponent<RoutineHost>();
    LogCapture log;
    h.StartRoutine(h.Throws());
    h.StartRoutine(h.Forever());
    // The throw comes in the first of these frames; the second runs with the failed routine
    // already gone.
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failed"));
    EXPECT_EQ(scene->routines().RunningCount(), 1u);
}

TEST_F(Routines, EndOfFrameWaitSeesObjectsDestroyedThatFrameAlreadyGone)
{
    struct Watcher : Component {
        Ref<SceneObject> parent;
        // Starts at -1 so that a watcher that was not resumed cannot pass for one that saw 0
        // children.
        int childrenAtEndOfFrame = -1;
        Routine Watch()
        {
            co_yield WaitEndOfFrame{};
            childrenAtEndOfFrame = parent->childCount();
        }
    };
    auto& p = SceneObject::Create("p");
    auto& doomed = SceneObject::Create("doomed", &p);
    auto& w = SceneObject::Create("w").AddComponent<Watcher>();
    w.parent = &p;
    w.StartRoutine(w.Watch());
    Destroy(doomed);
    EXPECT_EQ(p.childCount(), 1);  // still listed until the end of the frame
    Step();
    EXPECT_EQ(w.childrenAtEndOfFrame, 0);
}
