/*
 * Sets up the ad controllers and answers the static accessors from one state record held in the
 * Context. Awake fills that record: it registers the component, loads the settings, copies the
 * pacing, builds the controllers, shows the banner and finally raises the ready event. The key
 * getters and the Track calls read the cached settings pointer without loading it, so they depend
 * on an earlier successful call of Settings, which Awake attempts.
 */
#include "services/AdWrapper.h"

#include <exception>

#include "core/ADebug.h"
#include "platform/Context.h"
#include "platform/DataAsset.h"
#include "platform/Ref.h"
#include "services/AdBanner.h"
#include "services/AdInterstitial.h"
#include "services/AdRewarded.h"
#include "services/AdSettings.h"
#include "services/StatsWrapper.h"
#include "platform/Text.h"

namespace {

// Lives outside the component so the static functions work with no facade present; they then see
// these defaults: not ready, no controllers, pacing off at 25 seconds.
struct AdWrapperState {
    OwnedEvent<AdWrapper> eventReady;
    bool isReady = false;
    Ref<AdWrapper> instance;
    // Shared so a reload that outlives its controller can tell it is gone.
    std::shared_ptr<AdInterstitial> interstitial;
    std::shared_ptr<AdRewarded> rewarded;
    std::shared_ptr<AdBanner> banner;
    const AdSettings* settings = nullptr;
    bool isUseDelayBetweenInterstitials = false;
    float delayBetweenInterstitials = 25.0f;
};

AdWrapperState& GetAdWrapperState() { return Context::Get<AdWrapperState>(); }

} // namespace

std::string_view EnumName(AdId aId)
{
    switch (aId) {
    case AdId::AdBannerClick: return "AdBannerClick";
    case AdId::AdBannerError: return "AdBannerError";
    case AdId::AdRewardShow: return "AdRewardShow";
    case AdId::AdRewardClick: return "AdRewardClick";
    case AdId::AdRewardError: return "AdRewardError";
    case AdId::AdInterError: return "AdInterError";
    case AdId::AdInterShow: return "AdInterShow";
    case AdId::AdInterClick: return "AdInterClick";
    }
    return "";
}

void AdWrapper::Awake()
{
    auto& s = GetAdWrapperState();
    s.instance = this;
    s.isReady = true;
    if (const AdSettings* settings = Settings()) {
        // Copied rather than read through, so the setters can change the pacing during the run
        // without touching the shared asset.
        s.isUseDelayBetweenInterstitials = settings->isUseDelayBetweenInterstitials;
        s.delayBetweenInterstitials = settings->delayBetweenInterstitials;
    }
    // The controllers must be owned by shared pointers, because their reload routines watch them
    // through weak ones. A second Awake replaces all three, and a rewarded reload that finds its
    // old controller destroyed ends without a request.
    s.interstitial = std::make_shared<AdInterstitial>(*this);
    s.rewarded = std::make_shared<AdRewarded>(*this);
    s.banner = std::make_shared<AdBanner>(*this);
    s.banner->Show();
    // Last, so that a listener can already fetch every controller.
    s.eventReady.Invoke();
}

void AdWrapper::OnApplicationPause(bool aPaused)
{
    EventPause.Invoke(aPaused);
    ADebug::Verbose(Format("Application Pause: {0}", aPaused), SENDER);
}

Event<>& AdWrapper::EventReady() { return GetAdWrapperState().eventReady; }

AdWrapper* AdWrapper::Current() { return GetAdWrapperState().instance.Get(); }

const AdSettings* AdWrapper::Settings()
{
    auto& s = GetAdWrapperState();
    // A found asset is kept, but a failed search is not remembered, so the next call tries again.
    if (!s.settings) {
        try {
            // An asset of another type at this path becomes null here and is reported like a
            // missing one.
            s.settings = dynamic_cast<const AdSettings*>(AssetRegistry::FindByPath(SETTINGS_PATH));
        } catch (const std::exception& e) {
            ADebug::Error(Format("Error getting Settings: {0}", e.what()), SENDER);
        }
    }
    // Assert is given the failure condition, not the expected one.
    ADebug::Assert(s.settings == nullptr, "Can't load AdSettings!", SENDER);
    return s.settings;
}

AdBanner* AdWrapper::Banner()
{
    // The state keeps its ownership, so callers should not hold the raw pointer across a new
    // Awake, which replaces the controller.
    AdBanner* banner = GetAdWrapperState().banner.get();
    ADebug::Assert(banner == nullptr, "Banner not initialized!", SENDER);
    return banner;
}

AdRewarded* AdWrapper::Rewarded()
{
    AdRewarded* rewarded = GetAdWrapperState().rewarded.get();
    ADebug::Assert(rewarded == nullptr, "Rewarded not initialized!", SENDER);
    return rewarded;
}

AdInterstitial* AdWrapper::Interstitial()
{
    AdInterstitial* interstitial = GetAdWrapperState().interstitial.get();
    ADebug::Assert(interstitial == nullptr, "Interstitial not initialized!", SENDER);
    return interstitial;
}

bool AdWrapper::IsReady()
{
    const bool ready = GetAdWrapperState().isReady;
    if (!ready) ADebug::Warning("Not ready yet!", SENDER);
    return ready;
}

bool AdWrapper::IsUseDelayBetweenInterstitials() { return GetAdWrapperState().isUseDelayBetweenInterstitials; }
void AdWrapper::SetIsUseDelayBetweenInterstitials(bool aValue) { GetAdWrapperState().isUseDelayBetweenInterstitials = aValue; }
float AdWrapper::DelayBetweenInterstitials() { return GetAdWrapperState().delayBetweenInterstitials; }
void AdWrapper::SetDelayBetweenInterstitials(float aSeconds) { GetAdWrapperState().delayBetweenInterstitials = aSeconds; }

std::string AdWrapper::BannerKey() const
{
    const AdSettings* s = GetAdWrapperState().settings;
    return s ? s->android.banner : std::string();
}

std::string AdWrapper::InterstitialKey() const
{
    const AdSettings* s = GetAdWrapperState().settings;
    return s ? s->android.interstitial : std::string();
}

std::string AdWrapper::RewardedKey() const
{
    const AdSettings* s = GetAdWrapperState().settings;
    return s ? s->android.rewarded : std::string();
}

void AdWrapper::Track(AdId aId) const
{
    const AdSettings* s = GetAdWrapperState().settings;
    // Without loaded settings the event is dropped as if tracking were off.
    if (s && s->trackStats) StatsWrapper::Track(aId);
}

void AdWrapper::Track(AdId aId, std::string_view aKey, std::string_view aValue) const
{
    const AdSettings* s = GetAdWrapperState().settings;
    if (s && s->trackStats) StatsWrapper::Track(aId, StatsProperties{{std::string(aKey), std::string(aValue)}});
}

void AdWrapper::Track(AdId aId, int aCode, std::string_view aPlaceName) const
{
    const AdSettings* s = GetAdWrapperState().settings;
    // Property values are text, so code 3 at place Shop goes out as code=3, place=Shop, in that
    // order.
    if (s && s->trackStats)
        StatsWrapper::Track(aId, StatsProperties{{"code", ToText(aCode)}, {"place", std::string(aPlaceName)}});
}
