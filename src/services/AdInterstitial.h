/*
 * Offers a chainable controller: Request, Show and the callback setters return a controller
 * reference, so calls can be joined. The shorter Show forms both reduce to the one that takes a
 * place name as text, and the retry routine receives the controller as a weak pointer.
 */
#pragma once
// The interstitial format. No ad network is attached: it stores its place and callbacks, reports that no ad is
// ready and logs what it is asked to do.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class AdWrapper;

class AdInterstitial final : public std::enable_shared_from_this<AdInterstitial> {
public:
    static constexpr std::string_view _selfName = "[AdInterstitial]";

    explicit AdInterstitial(AdWrapper& aWrapper);

    bool IsReady() const { return false; }
    AdInterstitial& Request(bool /*aForce*/) { return *this; }
    AdInterstitial& Show() { return Show(std::string_view("Unnamed")); }
    AdInterstitial& Show(std::string_view aPlaceName);
    // Limited to enumerations because an open template would match a string literal exactly and
    // win over the string_view overload, which needs a conversion.
    template <class T>
        requires std::is_enum_v<T>
    AdInterstitial& Show(T aPlace)
    {
        return Show(EnumName(aPlace));
    }

    AdInterstitial& OnReady(std::function<void()> aCallback);
    AdInterstitial& OnOpened(std::function<void()> aCallback);
    AdInterstitial& OnClosed(std::function<void()> aCallback);
    AdInterstitial& ClearCallbacks();

    float LastInterstitialTime() const { return _lastInterstitialTime; }
    const std::string& PlaceName() const { return _placeName; }
    int RetryAttempt() const { return _retryAttempt; }
    // True as soon as one of the three holds a target; an empty std::function converts to false.
    bool HasCallbacks() const { return _readyCallback || _openedCallback || _closedCallback; }

    RoutineHandle WaitReload();

private:
    // Static and given a weak pointer by value, so the routine carries no this pointer into its
    // waits.
    static Routine Reload(std::weak_ptr<AdInterstitial> aSelf);

    int _retryAttempt = 0;
    Ref<AdWrapper> _wrapper;
    std::string _placeName;
    float _lastInterstitialTime = -1.0f;
    std::function<void()> _readyCallback;
    std::function<void()> _openedCallback;
    std::function<void()> _closedCallback;
};
