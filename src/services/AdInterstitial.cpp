/*
 * Stores the place name and one callback per event, and logs each show. A reload raises the
 * attempt count, waits on the wrapper component for the matching delay, and then requests again if
 * the object still exists.
 */
#include "services/AdInterstitial.h"

#include "core/ADebug.h"
#include "services/AdReload.h"
#include "services/AdWrapper.h"

AdInterstitial::AdInterstitial(AdWrapper& aWrapper) : _wrapper(aWrapper) { ADebug::Verbose("Initialized.", _selfName); }

AdInterstitial& AdInterstitial::Show(std::string_view aPlaceName)
{
    // Copied, because the view's text may not outlive the call.
    _placeName = std::string(aPlaceName);
    ADebug::Verbose("Show on `" + _placeName + "` place.", _selfName);
    return *this;
}

AdInterstitial& AdInterstitial::OnReady(std::function<void()> aCallback)
{
    // Replaces the earlier callback rather than adding to it; the other two setters work the same
    // way.
    _readyCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::OnOpened(std::function<void()> aCallback)
{
    _openedCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::OnClosed(std::function<void()> aCallback)
{
    _closedCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::ClearCallbacks()
{
    _readyCallback = nullptr;
    _openedCallback = nullptr;
    _closedCallback = nullptr;
    return *this;
}

RoutineHandle AdInterstitial::WaitReload()
{
    AdWrapper* host = _wrapper.Get();
    // With the wrapper gone nothing can run the routine, so the caller gets an empty handle.
    if (!host) return {};
    return host->StartRoutine(Reload(weak_from_this()));
}

Routine AdInterstitial::Reload(std::weak_ptr<AdInterstitial> aSelf)
{
    auto self = aSelf.lock();
    if (!self) co_return;
    const float delay = AdReload::DelayFor(++self->_retryAttempt);
    // Gives up the strong pointer before the wait; kept in the coroutine frame, it would hold the
    // object alive for the whole delay.
    self.reset();
    co_yield WaitRealSeconds{delay};
    if (auto again = aSelf.lock()) again->Request(false);
}
