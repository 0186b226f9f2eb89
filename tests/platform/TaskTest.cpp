/*
 * Checks coroutine tasks that start inside the call, wait on the frame loop and hand a result, an
 * error or a cancellation to their awaiter. Small tasks with known delays are started, then Step
 * moves game time by 1/60 s a frame. The later tests end tasks early, through a token, their
 * owner's destruction or a context reset, and use objects inside the coroutine frames to see when
 * those frames are destroyed.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Task.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace {
Task<int> Ready(int aValue) { co_return aValue; }

// The order list is written only after the delay, so it records finishing order. It is a plain
// pointer, so the list must outlive the task.
Task<int> After(float aSeconds, int aValue, std::vector<int>* aOrder = nullptr)
{
    co_await Tasks::Delay(aSeconds);
    if (aOrder) aOrder->push_back(aValue);
    co_return aValue;
}

Task<int> Sum()
{
    const int a = co_await Ready(2);  // already finished: continues inline
    const int b = co_await After(0.1f, 3);
    co_return a + b;
}

Task<void> Fails()
{
    // Suspends first, so the error arises on the frame loop and not inside the call that starts
    // the task.
    co_await Tasks::NextFrame();
    throw std::runtime_error("task failed");
}

struct Owner : Component {
    int resumed = 0;
    bool destructed = false;
    // Lives in the coroutine's frame, so its destructor reports the end of that frame even when
    // the body is not resumed.
    struct Sentinel {
        bool* flag;
        ~Sentinel() { *flag = true; }
    };
    // The flag is the caller's, because it is read after the component is gone.
    Task<void> Wait(bool* aFrameDestroyed)
    {
        Sentinel s{aFrameDestroyed};
        co_await Tasks::Delay(1.0f);
        ++resumed;
    }
};
} // namespace

using Tasking = EngineTest;

TEST_F(Tasking, StartsEagerlyContinuesInlineWhenReadyAndOnTheFrameLoopOtherwise)
{
    Task<int> t = Sum();
    EXPECT_FALSE(t.IsCompleted());  // ran up to the delay inside the call
    // 5/60 s is about 0.083 s, short of the 0.1 s delay; two more frames make about 0.117 s.
    Step(5);
    EXPECT_FALSE(t.IsCompleted());
    Step(2);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 5);

    Task<int> r = Ready(7);
    EXPECT_TRUE(r.IsCompleted());
    EXPECT_EQ(r.Result(), 7);
}

TEST_F(Tasking, DelayIsGameTimeAndStopsAtTimeScaleZero)
{
    Task<int> t = After(0.5f, 1);
    Time::SetTimeScale(0);
    // At normal scale these 120 frames would be 2 s, four times the delay.
    Step(120);
    EXPECT_FALSE(t.IsCompleted());
    Time::SetTimeScale(1);
    Step(31);
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(Tasking, WhenAllGivesResultsInStartOrder)
{
    std::vector<int> finishOrder;
    std::vector<Task<int>> tasks;
    // The delays are out of order on purpose: the tasks finish as 2, 3, 1, while the results keep
    // the order of the list.
    tasks.push_back(After(0.3f, 1, &finishOrder));
    tasks.push_back(After(0.1f, 2, &finishOrder));
    tasks.push_back(After(0.2f, 3, &finishOrder));
    Task<std::vector<int>> all = Tasks::WhenAll(std::move(tasks));
    Step(30);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(finishOrder, (std::vector<int>{2, 3, 1}));
}

TEST_F(Tasking, ForgottenTaskLogsItsError)
{
    LogCapture log;
    Fails().Forget();
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "task failed"));
}

TEST_F(Tasking, AwaitedErrorReachesTheAwaiterAndIsNotLoggedTwice)
{
    LogCapture log;
    std::string seen;
    // The lambda captures by reference and its coroutine uses those captures after suspending, so
    // the closure must stay alive; a named local does.
    auto outer = [&]() -> Task<void> {
        try {
            co_await Fails();
        } catch (const std::exception& e) {
            seen = e.what();
        }
    };
    outer().Forget();
    Step(2);
    EXPECT_EQ(seen, "task failed");
    // The awaiter caught the error, so forgetting the outer task leaves nothing to report.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Tasking, CancellationEndsAWaitingDelay)
{
    CancellationTokenSource cts;
    bool canceled = false;
    auto waits = [&](CancellationToken aToken) -> Task<void> {
        try {
            co_await Tasks::Delay(10.0f, aToken);
        } catch (const TaskCanceledError&) {
            canceled = true;
        }
    };
    waits(cts.Token()).Forget();
    Step(3);
    EXPECT_FALSE(canceled);
    // The delay has run 3 frames of its 10 s, so only the cancellation can end it in the next
    // frame.
    cts.Cancel();
    Step(1);
    EXPECT_TRUE(canceled);
}

TEST_F(Tasking, DestroyingTheOwnerDestroysTheSuspendedTaskWithoutResumingIt)
{
    auto& o = SceneObject::Create("o").AddComponent<Owner>();
    bool frameDestroyed = false;
    Task<void> t = o.Wait(&frameDestroyed);
    Owner* raw = &o;
    Destroy(o.gameObject());
    EXPECT_FALSE(frameDestroyed);  // until the end of the frame, the owner and its task live
    Step();
    EXPECT_TRUE(frameDestroyed);
    EXPECT_TRUE(t.IsCanceled());
    // 120 frames are 2 s, twice the delay, so a timer left behind would have fired by now.
    Step(120);  // the delay's time passes: nothing may be resumed
    (void)raw;
    EXPECT_EQ(Tasks::PendingCount(), 0u);
}

TEST_F(Tasking, AwaiterOfAnAbandonedTaskSeesACancellation)
{
    auto& o = SceneObject::Create("o").AddComponent<Owner>();
    bool frameDestroyed = false;
    bool sawCancel = false;
    // Takes the task by value, so the awaiting coroutine holds it while the owner is destroyed.
    auto awaiter = [&](Task<void> aInner) -> Task<void> {
        try {
            co_await aInner;
        } catch (const TaskCanceledError&) {
            sawCancel = true;
        }
    };
    awaiter(o.Wait(&frameDestroyed)).Forget();
    Destroy(o.gameObject());
    Step(2);
    EXPECT_TRUE(frameDestroyed);
    EXPECT_TRUE(sawCancel);
}

TEST_F(Tasking, TasksStillWaitingWhenTheGameGoesAwayAreDestroyedWithTheirAwaiters)
{
    struct Sentinel {
        bool* flag;
        ~Sentinel() { *flag = true; }
    };
    bool innerGone = false, outerGone = false;
    auto inner = [](bool* aFlag) -> Task<void> {
        Sentinel s{aFlag};
        co_await Tasks::NextFrame();
    };
    auto outer = [&](bool* aFlag) -> Task<void> {
        Sentinel s{aFlag};
        // The outer task is suspended on the inner one, which waits for a frame that does not
        // come. The reset has to destroy both frames, not just the one waiting on the loop.
        co_await inner(&innerGone);
    };
    outer(&outerGone).Forget();
    EXPECT_FALSE(innerGone);
    Context::Reset();  // as at quit: nothing resumes them, and nothing of them is left behind
    EXPECT_TRUE(innerGone);
    EXPECT_TRUE(outerGone);
}
