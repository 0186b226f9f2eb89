#pragma once
// Starters for controllable routines on a host component.
#include <functional>
#include <memory>

#include "pools/CoroutineController.h"

class CoroutineExtensions {
public:
    // An invalid routine is an argument error naming "routine".
    static std::shared_ptr<CoroutineController> StartCoroutineEx(Component& aHost, Routine aRoutine);
    // Calls aCallback after aDuration seconds of game time, unless the host was disabled by then or the
    // controller was stopped.
    static std::shared_ptr<CoroutineController> StartWaitCoroutine(Component& aHost, float aDuration,
                                                                   std::function<void()> aCallback);
};
