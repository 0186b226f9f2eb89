/*
 * Holds values that AdWrapper reads as a const asset. Its tracking calls obey the switch here,
 * while the pacing pair is only copied at start-up, so later changes through the facade leave this
 * object alone.
 */
#pragma once
// Settings of the ad facade, loaded from "Vendrel/AdSettings": the ad network's keys and the interstitial pacing.
#include <string>

#include "platform/DataAsset.h"

class AdSettings final : public DataAsset {
public:
    // Ad unit ids of one platform.
    struct PlatformKey {
        std::string rewarded;
        std::string interstitial;
        std::string banner;

        void DeclareFields(Fields& aFields)
        {
            aFields.Authored("rewarded", rewarded).Authored("interstitial", interstitial).Authored("banner", banner);
        }
    };

    bool debugModeMaxSdk = false;
    // When false, the Track calls of AdWrapper send nothing to analytics.
    bool trackStats = true;
    std::string sdkKey;
    PlatformKey ios;
    PlatformKey android;
    bool isUseDelayBetweenInterstitials = false;
    // In seconds; declared below with a lower bound of 0, so no gap is a valid setting.
    float delayBetweenInterstitials = 25.0f;

    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("debugModeMaxSdk", debugModeMaxSdk)
            .Authored("trackStats", trackStats)
            .Authored("sdkKey", sdkKey)
            .Authored("ios", ios)
            .Authored("android", android)
            .Authored("isUseDelayBetweenInterstitials", isUseDelayBetweenInterstitials)
            .Authored("delayBetweenInterstitials", delayBetweenInterstitials, FieldRange::AtLeast(0));
    }
};
