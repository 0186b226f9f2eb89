/*
 * Runs small scripted coroutines on a host component and checks how a CoroutineController drives
 * them through start, pause, resume, stop, failure and the loss of the host. The routines append
 * to the host's steps list, so what ran can be compared with the number of frames stepped. Start
 * wraps a routine, runs its first step and counts finish events in finished. After that nothing
 * moves until the test calls Step, and the expected timings follow from 60 frames to a second of
 * game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "pools/CoroutineExtensions.h"
#include "support/EngineFixture.h"

namespace {
struct CoroutineHost : Component {
    std::vector<std::string> steps;
    // Takes one resume per number and one more for "end". Counting(2) logs "0" when started, "1"
    // on the first frame and "end" on the second; Counting(0) would log "end" straight away.
    Routine Counting(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i) {
            steps.push_back(std::to_string(i));
            co_yield nullptr;
        }
        steps.push_back("end");
    }
    Routine Inner()
    {
        steps.push_back("inner");
        co_yield WaitSeconds{0.5f};
        steps.push_back("inner done");
    }
    // Chains three kinds of wait: a nested routine, the timed wait inside it, and an end-of-frame
    // wait. A wrapper that passed one of them on wrongly would change the order or the frame of
    // the logged steps.
    Routine Mixed()
    {
        steps.push_back("start");
        co_yield Inner();
        steps.push_back("after inner");
        co_yield WaitEndOfFrame{};
        steps.push_back("end of frame");
    }
    Routine Throws()
    {
        // The yield puts the throw into a later frame, so the error comes up while the engine is
        // stepping and not inside the call that starts the routine.
        co_yield nullptr;
        throw std::runtime_error("broken step");
    }
};

class CoroutineControl : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        host = &SceneObject::Create("CoroutineHost").AddComponent<CoroutineHost>();
    }
    std::shared_ptr<CoroutineController> Start(Routine aRoutine)
    {
        auto c = CoroutineExtensions::StartCoroutineEx(*host, std::move(aRoutine));
        // Connected after the start has already run the first step, so finished counts only a
        // finish raised later than that.
        listening += c->onFinish.Connect([this](CoroutineController& aController) {
            ++finished;
            // Handlers must already see the final state when the event reaches them.
            EXPECT_EQ(aController.state(), CoroutineState::Finished);
        });
        return c;
    }
    CoroutineHost* host = nullptr;
    int finished = 0;
    // Keeps the connections made in Start, whose handlers capture this fixture.
    Subscriptions listening;
};
} // namespace

TEST_F(CoroutineControl, RunsToItsEndAndRaisesFinishOnce)
{
    auto c = Start(host->Counting(2));
    EXPECT_EQ(c->state(), CoroutineState::Running);
    EXPECT_TRUE(c->coroutine());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"0"}));  // the first step runs inside the start
    Step(2);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"0", "1", "end"}));
    EXPECT_EQ(c->state(), CoroutineState::Finished);
    // Further frames after the end must not raise the event again.
    Step(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(CoroutineControl, WrappedWaitsKeepTheirMeaning)
{
    auto c = Start(host->Mixed());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"start", "inner"}));
    // 29 frames are about 0.483 s, just short of Inner's half second, so nothing new may be
    // logged.
    Step(29);
    EXPECT_EQ(host->steps.size(), 2u);
    Step(1);  // half a second of game time
    // The 30th frame carries the routine through all that is left: Inner ends, Mixed goes on
    // without losing a frame, and the end-of-frame wait is over before Step returns.
    EXPECT_EQ(host->steps, (std::vector<std::string>{"start", "inner", "inner done", "after inner", "end of frame"}));
    EXPECT_EQ(finished, 1);
}

TEST_F(CoroutineControl, PausingForTenFramesDelaysTheRoutineByTenFrames)
{
    auto c = Start(host->Counting(5));
    // Logs "1", so the pause falls in the middle of the count.
    Step();
    c->Pause();
    EXPECT_EQ(c->state(), CoroutineState::Paused);
    Step(10);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"0", "1"}));
    c->Resume();
    EXPECT_EQ(c->state(), CoroutineState::Running);
    // The remaining resumes log "2", "3", "4" and "end". With the one before the pause that makes
    // five, the same as without a pause; the ten paused frames only shift them.
    Step(4);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"0", "1", "2", "3", "4", "end"}));
    EXPECT_EQ(finished, 1);
}

TEST_F(CoroutineControl, StopEndsTheWrapperAtItsNextResumeWithoutFinish)
{
    // Stop is allowed both while running and while paused, and must leave the same result either
    // way.
    for (bool pausedFirst : {false, true}) {
        // Both passes share one host and one counter, so what the first pass left has to be
        // cleared.
        host->steps.clear();
        finished = 0;
        auto c = Start(host->Counting(3));
        if (pausedFirst) c->Pause();
        c->Stop();
        EXPECT_EQ(c->state(), CoroutineState::Finished);
        // The state changes inside Stop, but the wrapper leaves the scene only when it is next
        // resumed, so frames have to pass before IsRunning is checked.
        Step(5);
        EXPECT_EQ(host->steps, (std::vector<std::string>{"0"}));
        EXPECT_EQ(finished, 0);
        EXPECT_FALSE(host->gameObject().scene()->routines().IsRunning(c->coroutine().id));
    }
}

TEST_F(CoroutineControl, OperationsInAStateThatForbidsThemFailWithTheStateName)
{
    struct Case {
        CoroutineState state;
        void (CoroutineController::*operation)();
        std::string message;
    };
    // Starting twice is not in the table because it logs an error where these operations throw.
    const std::vector<Case> cases = {
        {CoroutineState::Ready, &CoroutineController::Pause, "Unable to pause coroutine in state: Ready"},
        {CoroutineState::Ready, &CoroutineController::Resume, "Unable to resume coroutine in state: Ready"},
        {CoroutineState::Ready, &CoroutineController::Stop, "Unable to stop coroutine in state: Ready"},
        {CoroutineState::Running, &CoroutineController::Resume, "Unable to resume coroutine in state: Running"},
        {CoroutineState::Paused, &CoroutineController::Pause, "Unable to pause coroutine in state: Paused"},
        {CoroutineState::Finished, &CoroutineController::Pause, "Unable to pause coroutine in state: Finished"},
        {CoroutineState::Finished, &CoroutineController::Stop, "Unable to stop coroutine in state: Finished"},
    };
    for (const Case& k : cases) {
        // Made directly and not through Start, since the Ready state exists only until the routine
        // is started.
        auto c = std::make_shared<CoroutineController>(host->Counting(1));
        // Paused and Finished are both reached by way of Running, so every state but Ready needs
        // the start first.
        if (k.state != CoroutineState::Ready) c->StartCoroutine(*host);
        if (k.state == CoroutineState::Paused) c->Pause();
        if (k.state == CoroutineState::Finished) c->Stop();
        ASSERT_EQ(c->state(), k.state);
        try {
            ((*c).*k.operation)();
            ADD_FAILURE() << "no error for " << k.message;
        } catch (const InvalidOperationError& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
        // A refused operation must leave the controller in the state it was in.
        EXPECT_EQ(c->state(), k.state);
    }
}

TEST_F(CoroutineControl, AControllerRunsOnce)
{
    auto c = Start(host->Counting(1));
    LogCapture log;
    // A second start is reported in the log and does not throw, so a caller gets no exception to
    // catch.
    c->StartCoroutine(*host);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to start coroutine in state: Running"));
    Step(2);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"0", "end"}));  // the first run goes on untouched
    EXPECT_EQ(finished, 1);
}

TEST_F(CoroutineControl, AnErrorInTheWrappedRoutineIsLoggedAndFinishesWithoutTheEvent)
{
    auto c = Start(host->Throws());
    LogCapture log;
    // The first frame reaches the throw. The error must end in the log and not escape from Step.
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken step"));
    EXPECT_EQ(c->state(), CoroutineState::Finished);
    // Code waiting for onFinish hears nothing of a routine that failed; only the state shows that
    // it is over.
    EXPECT_EQ(finished, 0);
}

TEST_F(CoroutineControl, StartCoroutineExNeedsARoutine)
{
    try {
        CoroutineExtensions::StartCoroutineEx(*host, Routine{});
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        // The message is just the name of the rejected argument.
        EXPECT_STREQ(e.what(), "routine");
    }
}

TEST_F(CoroutineControl, WaitCoroutineCallsBackOnlyIfItRanOutWithTheHostEnabled)
{
    int calls = 0;
    auto done = CoroutineExtensions::StartWaitCoroutine(*host, 0.5f, [&] { ++calls; });
    Step(29);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(done->onFinish.Count(), 0);  // the handler took itself off

    auto stopped = CoroutineExtensions::StartWaitCoroutine(*host, 0.5f, [&] { ++calls; });
    Step(10);
    stopped->Stop();
    auto disabled = CoroutineExtensions::StartWaitCoroutine(*host, 0.5f, [&] { ++calls; });
    // Disabling the host does not end the wait. It runs out as usual, and only the callback is
    // held back.
    host->SetEnabled(false);
    // A full second, well past both half-second waits, so a callback that was merely late would
    // show up in the count.
    Step(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(disabled->state(), CoroutineState::Finished);  // it ran out; the host was only disabled

    host->SetEnabled(true);
    // 0.1 s is six frames, so ten are enough to reach the point where a callback would be called.
    auto noCallback = CoroutineExtensions::StartWaitCoroutine(*host, 0.1f, nullptr);
    Step(10);
    EXPECT_EQ(noCallback->state(), CoroutineState::Finished);
}

TEST_F(CoroutineControl, TheWrapperEndsWithItsHost)
{
    // A weak pointer, so the test can watch the controller without keeping it alive itself.
    std::weak_ptr<CoroutineController> watch;
    {
        auto c = Start(host->Counting(100));
        watch = c;
    }
    EXPECT_FALSE(watch.expired());  // the running wrapper keeps its controller
    Destroy(host->gameObject());
    // The frame after Destroy lets the scene drop the routine, and with it the last owner of the
    // controller.
    Step();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(finished, 0);
}
