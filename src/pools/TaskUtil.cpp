/*
 * Runs an action after a delay by polling game time once a frame, and replaces cancellation
 * sources.
 */
#include "pools/TaskUtil.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Text.h"

namespace {
Task<void> RunDelayed(float aDelayTime, std::function<void()> aAction)
{
    const double due = static_cast<double>(Time::time()) + aDelayTime;
    while (due > Time::time()) co_await Tasks::NextFrame();
    if (!aAction) co_return;
    // The task is forgotten by its starter, so nobody could receive an exception; it is logged
    // here with the delay.
    try {
        aAction();
    } catch (const std::exception& e) {
        Log::Error(Format("Task Run> {0} tm: {1}", e.what(), aDelayTime));
    } catch (...) {
        Log::Error(Format("Task Run> {0} tm: {1}", "unknown exception", aDelayTime));
    }
}
} // namespace

void TaskUtil::RunWithDelay(float aDelayTime, std::function<void()> aAction)
{
    RunDelayed(aDelayTime, std::move(aAction)).Forget();
}

CancellationToken TaskUtil::RefreshToken(std::optional<CancellationTokenSource>& aTokenSource)
{
    // Cancel comes before emplace, which destroys the old source; afterwards it could no longer be
    // signalled.
    if (aTokenSource) aTokenSource->Cancel();
    aTokenSource.emplace();
    return aTokenSource->Token();
}
