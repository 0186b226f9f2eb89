#pragma once
// The game's facade for advertising: loads the ad settings, creates one controller per format, holds the
// interstitial pacing, relays the application's pause state and reports ad events to analytics. No ad network
// is attached; the controllers are where an integration plugs in.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"

class AdSettings;
class AdBanner;
class AdInterstitial;
class AdRewarded;

enum class AdId {
    AdBannerClick = 0,
    AdBannerError = 1,
    AdRewardShow = 2,
    AdRewardClick = 3,
    AdRewardError = 4,
    AdInterError = 5,
    AdInterShow = 6,
    AdInterClick = 7
};

std::string_view EnumName(AdId aId);

class AdWrapper final : public Component {
public:
    static constexpr std::string_view SENDER = "[AdWrapper]";
    static constexpr std::string_view SETTINGS_PATH = "Vendrel/AdSettings";

    OwnedEvent<AdWrapper, bool> EventPause;
    bool hideRewarded = false;
    bool hideBanner = false;
    bool hideInterstitial = false;

    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("hideRewarded", hideRewarded)
            .Authored("hideBanner", hideBanner)
            .Authored("hideInterstitial", hideInterstitial);
    }
    void Awake() override;
    void OnApplicationPause(bool aPaused) override;

    // Raised when a facade has been set up.
    static Event<>& EventReady();
    static AdWrapper* Current();
    static std::string_view Version() { return "1.4.2"; }
    static const AdSettings* Settings();
    // Null, after an assertion, before the facade has been set up.
    static AdBanner* Banner();
    static AdRewarded* Rewarded();
    static AdInterstitial* Interstitial();
    // Logs the warning "Not ready yet!" while false.
    static bool IsReady();

    static bool IsUseDelayBetweenInterstitials();
    static void SetIsUseDelayBetweenInterstitials(bool aValue);
    static float DelayBetweenInterstitials();
    static void SetDelayBetweenInterstitials(float aSeconds);

    std::string BannerKey() const;
    std::string InterstitialKey() const;
    std::string RewardedKey() const;

    void Track(AdId aId) const;
    void Track(AdId aId, std::string_view aKey, std::string_view aValue) const;
    void Track(AdId aId, int aCode, std::string_view aPlaceName) const;
};
