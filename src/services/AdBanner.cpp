/*
 * Logs show and hide calls and runs the retry wait as a routine on the wrapper component. During
 * the wait only a weak pointer is held.
 */
#include "services/AdBanner.h"

#include "core/ADebug.h"
#include "services/AdReload.h"
#include "services/AdWrapper.h"
#include "platform/Text.h"

AdBanner::AdBanner(AdWrapper& aWrapper) : _wrapper(aWrapper) { ADebug::Verbose("Initialized.", _selfName); }

AdBanner& AdBanner::Show()
{
    const AdWrapper* wrapper = _wrapper.Get();
    // A missing wrapper counts as not hidden, so the call is still logged.
    if (!wrapper || !wrapper->hideBanner) ADebug::Verbose("Show.", _selfName);
    return *this;
}

AdBanner& AdBanner::Hide()
{
    ADebug::Verbose("Hide.", _selfName);
    _isBackgroundExists = false;
    return *this;
}

RoutineHandle AdBanner::WaitReload()
{
    AdWrapper* host = _wrapper.Get();
    if (!host) return {};
    return host->StartRoutine(Reload(weak_from_this()));
}

Routine AdBanner::Reload(std::weak_ptr<AdBanner> aSelf)
{
    auto self = aSelf.lock();
    if (!self) co_return;
    // Counted up before use: the first reload asks for the delay of attempt 1, the second for
    // attempt 2.
    const float delay = AdReload::DelayFor(++self->_retryAttempt);
    self.reset();
    co_yield WaitRealSeconds{delay};
    // The controller may have been replaced by a newer facade meanwhile.
    if (auto again = aSelf.lock()) again->Request();
}
