#pragma once
// Small task helpers: an action run after a delay, and swapping a cancellation source for a fresh one.
#include <functional>
#include <optional>

#include "platform/Task.h"

class TaskUtil {
public:
    // Fire and forget after aDelayTime seconds of game time (held back while the game is paused); with no
    // delay the action runs inside the call. An error of the action is logged, never passed on.
    static void RunWithDelay(float aDelayTime, std::function<void()> aAction);
    // Cancels the source held (whatever waits on its token ends) and puts a new one in its place.
    static CancellationToken RefreshToken(std::optional<CancellationTokenSource>& aTokenSource);
};
