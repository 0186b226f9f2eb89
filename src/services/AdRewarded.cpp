/*
 * Records what callers ask of a rewarded ad and runs the delayed retry. The setters overwrite the
 * stored callback and return the controller for chaining. WaitReload starts Reload on the wrapper,
 * which counts the attempt, waits out the back-off and then calls Request again, provided the
 * controller still exists.
 */
#include "services/AdRewarded.h"

#include "core/ADebug.h"
#include "services/AdReload.h"
#include "services/AdWrapper.h"
#include "platform/Text.h"

AdRewarded::AdRewarded(AdWrapper& aWrapper) : _wrapper(aWrapper)
{
    ADebug::Verbose("Initialized.", _selfName);
    Request(true);
}

AdRewarded& AdRewarded::Request(bool aForce)
{
    ADebug::Verbose(Format("Request, isForce: {0}", aForce), _selfName);
    return *this;
}

AdRewarded& AdRewarded::Show(std::string_view aPlaceName)
{
    _placeName = std::string(aPlaceName);
    // A new show starts without a reward, so an earlier result can't be read as this one's.
    _isRewardedSuccess = false;
    ADebug::Verbose("Show on `" + _placeName + "`.", _selfName);
    return *this;
}

AdRewarded& AdRewarded::OnReady(std::function<void()> aCallback)
{
    _readyCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::OnOpened(std::function<void()> aCallback)
{
    _openedCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::OnClosed(std::function<void()> aCallback)
{
    _closedCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::OnSuccess(std::function<void()> aCallback)
{
    _successCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::OnFailure(std::function<void()> aCallback)
{
    _failureCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::OnClick(std::function<void()> aCallback)
{
    _clickCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::ClearCallbacks()
{
    _readyCallback = nullptr;
    _openedCallback = nullptr;
    _closedCallback = nullptr;
    _successCallback = nullptr;
    _clickCallback = nullptr;
    _failureCallback = nullptr;
    return *this;
}

RoutineHandle AdRewarded::WaitReload()
{
    AdWrapper* host = _wrapper.Get();
    if (!host) return {};
    return host->StartRoutine(Reload(weak_from_this()));
}

Routine AdRewarded::Reload(std::weak_ptr<AdRewarded> aSelf)
{
    auto self = aSelf.lock();
    if (!self) co_return;
    // Raised before use, so the first retry counts as attempt 1 and waits 1 << 1 = 2 seconds; the
    // sixth and later ones wait 64.
    const float delay = AdReload::DelayFor(++self->_retryAttempt);
    // Given up before suspending; a shared pointer kept in the coroutine frame would hold the
    // controller alive for the whole wait.
    self.reset();
    co_yield WaitRealSeconds{delay};
    auto again = aSelf.lock();
    if (!again) co_return;
    ADebug::Verbose(Format("Wait for reload. Attempt: {0}", again->_retryAttempt), _selfName);
    again->Request(false);
}
