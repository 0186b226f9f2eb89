/*
 * Wraps a routine, or a plain timed wait, in a shared controller and starts it on the host. The
 * timed form hangs its callback on the controller's onFinish event.
 */
#include "pools/CoroutineExtensions.h"

#include <stdexcept>

namespace {
Routine Wait(float aDuration) { co_yield WaitSeconds{aDuration}; }
} // namespace

std::shared_ptr<CoroutineController> CoroutineExtensions::StartCoroutineEx(Component& aHost, Routine aRoutine)
{
    // Checked here because the controller itself would accept an empty routine and simply finish.
    if (!aRoutine.IsValid()) throw std::invalid_argument("routine");
    auto controller = std::make_shared<CoroutineController>(std::move(aRoutine));
    controller->StartCoroutine(aHost);
    return controller;
}

std::shared_ptr<CoroutineController> CoroutineExtensions::StartWaitCoroutine(Component& aHost, float aDuration,
                                                                             std::function<void()> aCallback)
{
    auto controller = std::make_shared<CoroutineController>(Wait(aDuration));
    // Nobody keeps this connection but the handler itself: it calls back once, then lets go.
    auto once = std::make_shared<Subscription>();
    // A tracked reference, since the host may be destroyed during the wait; the handler then finds
    // null and skips the callback.
    const Ref<Component> host(&aHost);
    *once = controller->onFinish.Connect([once, host, callback = std::move(aCallback)](CoroutineController&) {
        once->Reset();
        const Component* h = host.Get();
        if (h && h->enabled() && callback) callback();
    });
    // Started after the handler is connected, so that even an immediate finish reaches it.
    controller->StartCoroutine(aHost);
    return controller;
}
