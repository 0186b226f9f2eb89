#pragma once
// The banner format. No ad network is attached: it keeps its state and logs what it is asked to do.
#include <memory>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class AdWrapper;

class AdBanner final : public std::enable_shared_from_this<AdBanner> {
public:
    static constexpr std::string_view _selfName = "[AdBanner]";

    explicit AdBanner(AdWrapper& aWrapper);

    AdBanner& Request() { return *this; }
    AdBanner& Show();
    AdBanner& Hide();
    AdBanner& Destroy() { return *this; }
    bool IsBackground() const { return _isBackgroundExists; }
    int RetryAttempt() const { return _retryAttempt; }

    // What a failed request starts: wait out the back-off on the facade, then request again.
    RoutineHandle WaitReload();

private:
    static Routine Reload(std::weak_ptr<AdBanner> aSelf);

    Ref<AdWrapper> _wrapper;
    bool _isBackgroundExists = false;
    int _retryAttempt = 0;
};
