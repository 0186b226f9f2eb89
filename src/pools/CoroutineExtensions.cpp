#include "pools/CoroutineExtensions.h"

#include <stdexcept>

namespace {
Routine Wait(float aDuration) { co_yield WaitSeconds{aDuration}; }
} // namespace

std::shared_ptr<CoroutineController> CoroutineExtensions::StartCoroutineEx(Component& aHost, Routine aRoutine)
{
    if (!aRoutine.IsValid()) throw std::invalid_argument("routine");
    auto controller = std::make_shared<CoroutineController>(std::move(aRoutine));
    controller->StartCoroutine(aHost);
    return controller;
}

std::shared_ptr<CoroutineController> CoroutineExtensions::StartWaitCoroutine(Component& aHost, float aDuration,
                                                                             std::function<void()> aCallback)
{
    auto controller = std::make_shared<CoroutineController>(Wait(aDuration));
    auto subscription = std::make_shared<std::uint64_t>(0);
    const Ref<Component> host(&aHost);
    *subscription = controller->onFinish.Add([subscription, host, callback = std::move(aCallback)](
                                                 CoroutineController& aController) {
        aController.onFinish.Remove(*subscription);
        const Component* h = host.Get();
        if (h && h->enabled() && callback) callback();
    });
    controller->StartCoroutine(aHost);
    return controller;
}
