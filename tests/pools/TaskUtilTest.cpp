/*
 * Checks TaskUtil's delayed calls and its renewal of cancellation tokens. An action with no delay
 * runs inside the call, while a delayed one waits for game time, so the tests move it along with
 * Step. Errors are looked for in the log, since the caller never receives them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Log.h"
#include "platform/Time.h"
#include "pools/TaskUtil.h"
#include "support/EngineFixture.h"

using DelayedTasks = EngineTest;

TEST_F(DelayedTasks, NoDelayRunsInsideTheCall)
{
    for (float delay : {0.0f, -1.0f}) {
        int calls = 0;
        TaskUtil::RunWithDelay(delay, [&] { ++calls; });
        EXPECT_EQ(calls, 1) << delay;
    }
    TaskUtil::RunWithDelay(0, nullptr);  // nothing to call is fine
}

TEST_F(DelayedTasks, ActionRunsOnceAfterTheDelayOfGameTimeAndWaitsWhileTheGameIsPaused)
{
    int calls = 0;
    TaskUtil::RunWithDelay(0.5f, [&] { ++calls; });
    Step(10);
    Time::SetTimeScale(0);
    Step(120);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1);
    // With the ten frames before the pause this makes 29, about 0.483 s; the 120 paused frames add
    // nothing.
    Step(19);
    EXPECT_EQ(calls, 0);
    Step(2);
    EXPECT_EQ(calls, 1);
    Step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedTasks, AnErrorOfTheActionIsLoggedNeverPassedOn)
{
    LogCapture log;
    EXPECT_NO_THROW(TaskUtil::RunWithDelay(0, [] { throw std::runtime_error("boom"); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Task Run> boom tm: 0"));
    TaskUtil::RunWithDelay(0.25f, [] { throw std::runtime_error("later"); });
    Step(20);
    // The logged text joins the error's message and the delay that was asked for.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Task Run> later tm: 0.25"));
}

TEST_F(DelayedTasks, RefreshTokenCancelsTheOldSourceAndHandsOutALiveToken)
{
    std::optional<CancellationTokenSource> source;
    CancellationToken first = TaskUtil::RefreshToken(source);
    ASSERT_TRUE(source.has_value());
    EXPECT_FALSE(first.IsCancellationRequested());

    bool canceled = false;
    // The token is a by-value parameter, so the suspended task keeps its own copy. The flag is a
    // reference and must outlive the task.
    auto wait = [](CancellationToken aToken, bool& aCanceled) -> Task<void> {
        try {
            co_await Tasks::Delay(10, aToken);
        } catch (const TaskCanceledError&) {
            aCanceled = true;
        }
    };
    Task<void> waiting = wait(first, canceled);
    Step();

    CancellationToken second = TaskUtil::RefreshToken(source);
    EXPECT_TRUE(first.IsCancellationRequested());
    EXPECT_FALSE(second.IsCancellationRequested());
    EXPECT_TRUE(second.CanBeCanceled());
    // The canceled wait gets a frame to resume and catch its error.
    Step();
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(waiting.IsCompleted());
}
