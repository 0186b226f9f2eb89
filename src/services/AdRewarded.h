#pragma once
// The rewarded format. No ad network is attached: it stores its place and callbacks, reports that no ad is
// ready, never grants a reward and logs what it is asked to do.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class AdWrapper;

class AdRewarded final : public std::enable_shared_from_this<AdRewarded> {
public:
    static constexpr std::string_view _selfName = "[AdRewarded]";

    // Asks for the first ad at once.
    explicit AdRewarded(AdWrapper& aWrapper);

    bool IsReady() const { return false; }
    AdRewarded& Request(bool aForce);
    AdRewarded& Show() { return Show(std::string_view("Unnamed")); }
    AdRewarded& Show(std::string_view aPlaceName);
    template <class T>
        requires std::is_enum_v<T>
    AdRewarded& Show(T aPlace)
    {
        return Show(EnumName(aPlace));
    }

    AdRewarded& OnReady(std::function<void()> aCallback);
    AdRewarded& OnOpened(std::function<void()> aCallback);
    AdRewarded& OnClosed(std::function<void()> aCallback);
    AdRewarded& OnSuccess(std::function<void()> aCallback);
    AdRewarded& OnFailure(std::function<void()> aCallback);
    AdRewarded& OnClick(std::function<void()> aCallback);
    AdRewarded& ClearCallbacks();

    bool IsGotReward() const { return _isRewardedSuccess; }
    const std::string& PlaceName() const { return _placeName; }
    int RetryAttempt() const { return _retryAttempt; }
    bool HasCallbacks() const
    {
        return _readyCallback || _openedCallback || _closedCallback || _successCallback || _clickCallback ||
               _failureCallback;
    }

    RoutineHandle WaitReload();

private:
    static Routine Reload(std::weak_ptr<AdRewarded> aSelf);

    std::function<void()> _readyCallback;
    std::function<void()> _openedCallback;
    std::function<void()> _closedCallback;
    std::function<void()> _successCallback;
    std::function<void()> _clickCallback;
    std::function<void()> _failureCallback;
    bool _isRewardedSuccess = false;
    Ref<AdWrapper> _wrapper;
    std::string _placeName;
    int _retryAttempt = 0;
};
