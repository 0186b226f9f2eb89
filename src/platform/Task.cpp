/*
 * Parks suspended coroutines and resumes them from the frame loop. Schedule, ScheduleFrame and
 * Post put a task's core into one of the lists in the shared TaskState; RunFrame then serves the
 * posted ones, those for the next frame and the delays, in that order, and RunEndOfFrame serves
 * the rest. A core whose frame is null has nothing to resume and is passed over.
 */
#include "platform/Task.h"

#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Text.h"

namespace {
// Only delays use the due time, the choice of clock and the token; frame entries go by the frame
// number they were added in.
struct Pending {
    double at = 0;
    bool realTime = false;
    int frame = 0;
    std::shared_ptr<TaskCoreBase> core;
    CancellationToken token;
};
// Destroys a suspended frame nobody will resume, and the frames that were waiting on it, without posting.
void DiscardChain(std::shared_ptr<TaskCoreBase> aCore)
{
    while (aCore && aCore->frame) {
        std::coroutine_handle<> f = aCore->frame;
        // Cleared before the destroy: locals dying with the frame may reach this core again, and a
        // null frame makes Abandon return at once.
        aCore->frame = nullptr;
        aCore->status = TaskCoreBase::Status::Canceled;
        std::shared_ptr<TaskCoreBase> next = std::move(aCore->continuation);
        f.destroy();
        aCore = std::move(next);
    }
}

struct TaskState {
    std::vector<Pending> delays;
    std::vector<Pending> nextFrame;
    std::vector<Pending> endOfFrame;
    std::vector<std::shared_ptr<TaskCoreBase>> posted;
    std::vector<std::shared_ptr<TaskCoreBase>> postedBuffer;
    std::vector<Pending> buffer;

    // The game is going away (quit, or a test's reset): tasks still waiting on the frame loop never resume,
    // and their frames must not outlive it.
    ~TaskState()
    {
        for (auto* list : {&delays, &nextFrame, &endOfFrame, &buffer})
            for (auto& p : *list) DiscardChain(p.core);
        for (auto* list : {&posted, &postedBuffer})
            for (auto& c : *list) DiscardChain(c);
    }
};
TaskState& GetTaskState() { return Context::Get<TaskState>(); }

void Resume(const std::shared_ptr<TaskCoreBase>& aCore)
{
    if (aCore && aCore->frame) aCore->frame.resume();
}

std::string Describe(std::exception_ptr aError)
{
    try {
        std::rethrow_exception(aError);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
} // namespace

TaskCoreBase::~TaskCoreBase()
{
    // A failure is logged here only if nobody observed it, so it does not vanish with the last
    // reference.
    if (status == Status::Faulted && !observed && error)
        Log::Error("Exception in a task nobody awaited: " + Describe(error));
}

void TaskCoreBase::Abandon()
{
    if (!frame) return;
    std::coroutine_handle<> f = frame;
    frame = nullptr;
    status = Status::Canceled;
    std::shared_ptr<TaskCoreBase> next = std::move(continuation);
    f.destroy();
    // The waiting task is posted, not resumed here, so its code does not run inside the caller's
    // clean-up.
    if (next && next->frame) Tasks::Post(std::move(next));
}

void task_detail::Adopt(Component& aOwner, const std::shared_ptr<TaskCoreBase>& aCore)
{
    aCore->owner = Ref<Component>(&aOwner);
    aOwner.AdoptTask(aCore);
}

void task_detail::RecordFailure(TaskCoreBase& aCore, std::exception_ptr aError)
{
    try {
        // Rethrowing is how the type behind an exception_ptr is found. A cancellation stores no
        // error and is therefore not logged later.
        std::rethrow_exception(aError);
    } catch (const TaskCanceledError&) {
        aCore.status = TaskCoreBase::Status::Canceled;
        return;
    } catch (...) {
    }
    aCore.status = TaskCoreBase::Status::Faulted;
    aCore.error = aError;
}

Task<void> Tasks::WhenAll(std::vector<Task<void>> aTasks)
{
    // The vector is taken by value, so the tasks live in this coroutine's frame while it is
    // suspended. An exception ends the loop at that task.
    for (auto& t : aTasks) co_await t;
}

void Tasks::Schedule(double aSeconds, bool aRealTime, std::shared_ptr<TaskCoreBase> aCore, CancellationToken aToken)
{
    const double now = aRealTime ? Time::unscaledTime() : Time::time();
    GetTaskState().delays.push_back(Pending{now + aSeconds, aRealTime, Time::frameCount(), std::move(aCore), std::move(aToken)});
}

void Tasks::ScheduleFrame(bool aEndOfFrame, std::shared_ptr<TaskCoreBase> aCore)
{
    auto& list = aEndOfFrame ? GetTaskState().endOfFrame : GetTaskState().nextFrame;
    list.push_back(Pending{0, false, Time::frameCount(), std::move(aCore), {}});
}

void Tasks::Post(std::shared_ptr<TaskCoreBase> aCore) { GetTaskState().posted.push_back(std::move(aCore)); }

void Tasks::RunFrame()
{
    auto& s = GetTaskState();
    // Continuations of abandoned tasks (they throw a cancellation where they await).
    // Swapped with a kept buffer rather than moved out, so both keep their capacity.
    while (!s.posted.empty()) {
        s.postedBuffer.clear();
        // A resumed task may post again; that lands in the other list and is served by the next
        // turn of the loop, still in this frame.
        std::swap(s.postedBuffer, s.posted);
        for (auto& c : s.postedBuffer) Resume(c);
        s.postedBuffer.clear();
    }
    {
        s.buffer.clear();
        std::swap(s.buffer, s.nextFrame);
        const int frame = Time::frameCount();
        for (auto& p : s.buffer) {
            // Something added in frame 10 before this call waits until the count reaches 11, or it
            // would resume in the frame it wanted to leave.
            if (p.frame >= frame) {
                s.nextFrame.push_back(std::move(p));
                continue;
            }
            Resume(p.core);
        }
    }
    s.buffer.clear();
    // Resumed tasks may schedule new delays, which must not grow the list being walked.
    std::swap(s.buffer, s.delays);
    const double game = Time::time();
    const double real = Time::unscaledTime();
    for (auto& p : s.buffer) {
        const bool due = (p.realTime ? real : game) >= p.at;
        if (!p.core || !p.core->frame) continue;
        // A cancelled wait is resumed early, so the waiting code need not sit out the delay. A
        // two-second delay made at 5.0 is otherwise due from 7.0 on.
        if (due || p.token.IsCancellationRequested()) {
            Resume(p.core);
        } else {
            s.delays.push_back(std::move(p));
        }
    }
    s.buffer.clear();
}

void Tasks::RunEndOfFrame()
{
    auto& s = GetTaskState();
    s.buffer.clear();
    std::swap(s.buffer, s.endOfFrame);
    for (auto& p : s.buffer) Resume(p.core);
    s.buffer.clear();
}

std::size_t Tasks::PendingCount()
{
    auto& s = GetTaskState();
    return s.delays.size() + s.nextFrame.size() + s.endOfFrame.size() + s.posted.size();
}
