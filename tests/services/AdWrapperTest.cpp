/*
 * Drives the ad facade and its banner, interstitial and rewarded controllers, and judges them
 * mainly by the exact log lines they emit and by the events that reach the analytics report. The
 * fixture sets up logging, a data directory and the settings type; a test then loads settings and
 * starts analytics if it needs them, and adds the facade last, because creating it does the whole
 * start-up. The controllers are then reached through static accessors on the facade. Where whole
 * logs are compared, the capture is opened after any setup whose output must stay out.
 */
#include <gtest/gtest.h>

#include "core/ADebug.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "services/AdBanner.h"
#include "services/AdInterstitial.h"
#include "services/AdReload.h"
#include "services/AdRewarded.h"
#include "services/AdSettings.h"
#include "services/AdWrapper.h"
#include "services/ServiceTestSupport.h"
#include "services/StatsWrapper.h"
#include "support/EngineFixture.h"

namespace {

enum class AdPlace { Debrief, Shop };
// The place tests expect these exact words in the log and from PlaceName(). It sits in the enum's
// own namespace, so argument-dependent lookup can find it from a template.
std::string_view EnumName(AdPlace aPlace) { return aPlace == AdPlace::Debrief ? "Debrief" : "Shop"; }

class AdWrapperTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Expected texts include informational lines and carry no markup, so both switches are set
        // before anything logs.
        ADebug::SetVerbosity(Verbosity::Verbose);
        ADebug::SetStripHtmlTags(true);
        // The directory is unique to this fixture object, so ReadReports() sees only events
        // written by the current test.
        AppMetricaAdapter::SetDataDirectory(dir.Path());
        AssetRegistry::RegisterType<AdSettings>("AdSettings");
    }

    // The key has to be the path where the facade looks for its settings. Tests call this before
    // CreateWrapper(), since start-up already uses them.
    void LoadSettings(const char* aJson) { AssetRegistry::LoadDocuments({{"Vendrel/AdSettings", aJson}}); }

    // Start-up is finished when this returns: the tests read its log lines and the ready count
    // without stepping a frame.
    AdWrapper& CreateWrapper() { return SceneObject::Create("Ads").AddComponent<AdWrapper>(); }

    // Tracking tests call this before creating the facade, so a missing report can't be blamed on
    // absent analytics.
    void ReadyAnalytics()
    {
        SceneObject::Create("Stats").AddComponent<StatsWrapper>();
        Step();
    }

    // Keeps text and order but drops the level, so an extra, missing or reordered line fails the
    // comparison while levels need their own check.
    static std::vector<std::string> Texts(const LogCapture& aCapture)
    {
        std::vector<std::string> out;
        for (const auto& l : aCapture.Lines()) out.push_back(l.text);
        return out;
    }

    // As a fixture member it outlives the test body, and its destructor removes the directory with
    // the report in it.
    ScratchDirectory dir;
};

} // namespace

TEST_F(AdWrapperTest, StartUpCreatesTheControllersInOrderThenRaisesReady)
{
    Subscriptions listening;
    LoadSettings(R"({"type": "AdSettings", "isUseDelayBetweenInterstitials": true, "delayBetweenInterstitials": 40,
                     "android": {"banner": "b-1", "interstitial": "i-1", "rewarded": "r-1"}})");
    int ready = 0;
    // Connected before the facade exists, because the event is raised while the component is being
    // created.
    listening += AdWrapper::EventReady().Connect([&] { ++ready; });
    EXPECT_FALSE(AdWrapper::IsReady());

    // Opened only now because the IsReady() call above logs a warning of its own, which would
    // otherwise head the list.
    LogCapture capture;
    AdWrapper& ads = CreateWrapper();
    // The order is interstitial, rewarded, banner. Only the rewarded controller sends a forced
    // request at start-up, and the banner shows itself at once.
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{
                                  "[AdInterstitial] ► Initialized.",
                                  "[AdRewarded] ► Initialized.",
                                  "[AdRewarded] ► Request, isForce: True",
                                  "[AdBanner] ► Initialized.",
                                  "[AdBanner] ► Show.",
                              }));
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(AdWrapper::IsReady());
    EXPECT_EQ(AdWrapper::Current(), &ads);
    EXPECT_TRUE(AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 40.0f);
    // The three keys come from the "android" section of the settings.
    EXPECT_EQ(ads.BannerKey(), "b-1");
    EXPECT_EQ(ads.InterstitialKey(), "i-1");
    EXPECT_EQ(ads.RewardedKey(), "r-1");
    EXPECT_EQ(AdWrapper::Version(), "1.4.2");
}

TEST_F(AdWrapperTest, BeforeStartUpEveryAccessorComplains)
{
    LogCapture capture;
    EXPECT_FALSE(AdWrapper::IsReady());
    EXPECT_EQ(AdWrapper::Banner(), nullptr);
    EXPECT_EQ(AdWrapper::Rewarded(), nullptr);
    EXPECT_EQ(AdWrapper::Interstitial(), nullptr);
    EXPECT_EQ(AdWrapper::Settings(), nullptr);
    // Each failed accessor adds exactly one line, in the order of the calls above.
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{
                                  "[AdWrapper] ► Not ready yet!",
                                  "[AdWrapper] ► Banner not initialized!",
                                  "[AdWrapper] ► Rewarded not initialized!",
                                  "[AdWrapper] ► Interstitial not initialized!",
                                  "[AdWrapper] ► Can't load AdSettings!",
                              }));
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
}

TEST_F(AdWrapperTest, WithoutSettingsTheFacadeStillStartsAndTracksNothing)
{
    ReadyAnalytics();
    AdWrapper& ads = CreateWrapper();
    EXPECT_TRUE(AdWrapper::IsReady());
    EXPECT_FALSE(AdWrapper::IsUseDelayBetweenInterstitials());
    // With no settings document the delay falls back to 25 seconds, against the 40 loaded in the
    // start-up test.
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 25.0f);
    ads.Track(AdId::AdInterShow);
    EXPECT_TRUE(ReadReports().empty());
}

TEST_F(AdWrapperTest, TrackFormsReachAnalyticsWhenTrackingIsOn)
{
    // The document leaves out trackStats, so this also shows that tracking is on by default.
    LoadSettings(R"({"type": "AdSettings"})");
    ReadyAnalytics();
    AdWrapper& ads = CreateWrapper();
    ads.Track(AdId::AdInterShow, 0, "Debrief");
    ads.Track(AdId::AdRewardClick, "place", "Shop");
    ads.Track(AdId::AdBannerClick);
    const auto reports = ReadReports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0]["event"], "AdInterShow");
    // The integer code is reported as the string "0". The reports keep their key order, so this
    // text comparison also fixes `code` before `place`.
    EXPECT_EQ(reports[0]["params"].dump(), R"({"code":"0","place":"Debrief"})");
    EXPECT_EQ(reports[1]["event"], "AdRewardClick");
    EXPECT_EQ(reports[1]["params"].dump(), R"({"place":"Shop"})");
    EXPECT_EQ(reports[2]["event"], "AdBannerClick");
}

TEST_F(AdWrapperTest, TrackFormsAreSilentWhenTrackingIsOff)
{
    LoadSettings(R"({"type": "AdSettings", "trackStats": false})");
    ReadyAnalytics();
    AdWrapper& ads = CreateWrapper();
    ads.Track(AdId::AdInterShow, 0, "Debrief");
    ads.Track(AdId::AdRewardClick, "place", "Shop");
    ads.Track(AdId::AdBannerClick);
    EXPECT_TRUE(ReadReports().empty());
    // Rules out that the events were merely queued for later instead of dropped.
    EXPECT_TRUE(StatsWrapper::PendingList().empty());
}

TEST_F(AdWrapperTest, BannerShowAndHide)
{
    AdWrapper& ads = CreateWrapper();
    AdBanner* banner = AdWrapper::Banner();
    ASSERT_NE(banner, nullptr);
    LogCapture capture;
    // While this flag is set, Show() returns without logging.
    ads.hideBanner = true;
    banner->Show();
    EXPECT_TRUE(capture.Lines().empty());
    ads.hideBanner = false;
    // Four chained calls give two lines: Request() and Destroy() log nothing.
    banner->Show().Hide().Request().Destroy();
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{"[AdBanner] ► Show.", "[AdBanner] ► Hide."}));
    EXPECT_FALSE(banner->IsBackground());
}

TEST_F(AdWrapperTest, RewardedShowStoresThePlaceAndNeverRewards)
{
    CreateWrapper();
    AdRewarded* rewarded = AdWrapper::Rewarded();
    ASSERT_NE(rewarded, nullptr);
    LogCapture capture;
    rewarded->Show();
    rewarded->Show(AdPlace::Shop);
    rewarded->Request(false);
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{"[AdRewarded] ► Show on `Unnamed`.",
                                                         "[AdRewarded] ► Show on `Shop`.",
                                                         "[AdRewarded] ► Request, isForce: False"}));
    // The latest Show() wins, so `Shop` has replaced `Unnamed`.
    EXPECT_EQ(rewarded->PlaceName(), "Shop");
    EXPECT_FALSE(rewarded->IsGotReward());
    EXPECT_FALSE(rewarded->IsReady());

    rewarded->OnReady([] {}).OnOpened([] {}).OnClosed([] {}).OnSuccess([] {}).OnFailure([] {}).OnClick([] {});
    EXPECT_TRUE(rewarded->HasCallbacks());
    rewarded->ClearCallbacks();
    EXPECT_FALSE(rewarded->HasCallbacks());
}

TEST_F(AdWrapperTest, InterstitialShowStoresThePlace)
{
    CreateWrapper();
    AdInterstitial* inter = AdWrapper::Interstitial();
    ASSERT_NE(inter, nullptr);
    LogCapture capture;
    inter->Show();
    inter->Show(AdPlace::Debrief);
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{"[AdInterstitial] ► Show on `Unnamed` place.",
                                                         "[AdInterstitial] ► Show on `Debrief` place."}));
    EXPECT_EQ(inter->PlaceName(), "Debrief");
    // Two Show() calls leave the time at -1.
    EXPECT_FLOAT_EQ(inter->LastInterstitialTime(), -1.0f);
    EXPECT_FALSE(inter->IsReady());
    inter->OnReady([] {}).OnClosed([] {});
    EXPECT_TRUE(inter->HasCallbacks());
    inter->ClearCallbacks();
    EXPECT_FALSE(inter->HasCallbacks());
}

TEST_F(AdWrapperTest, PauseIsRelayedThenLogged)
{
    Subscriptions listening;
    AdWrapper& ads = CreateWrapper();
    std::vector<bool> states;
    listening += ads.EventPause.Connect([&](bool aPaused) { states.push_back(aPaused); });
    LogCapture capture;
    scene->SetPaused(true);
    scene->SetPaused(false);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{"[AdWrapper] ► Application Pause: True",
                                                         "[AdWrapper] ► Application Pause: False"}));
}

TEST_F(AdWrapperTest, ReloadsBackOffTwoFourEightSeconds)
{
    // The delay is 2 to the power of the attempt, capped at 64: attempt 6 gives 64, and 7 and 20
    // stay there.
    struct Case {
        int attempt;
        float seconds;
    } delays[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {20, 64}};
    for (const auto& c : delays) EXPECT_FLOAT_EQ(AdReload::DelayFor(c.attempt), c.seconds) << c.attempt;

    CreateWrapper();
    AdRewarded* rewarded = AdWrapper::Rewarded();
    LogCapture capture;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // The delay in frames at 60 per second: attempt 1 waits 2 s, or 120 frames. After 118
        // frames nothing may be logged; after 121 the line must be there.
        const int frames = (1 << attempt) * 60;
        rewarded->WaitReload();
        Step(frames - 2);
        EXPECT_FALSE(capture.Contains("Attempt: " + std::to_string(attempt))) << attempt;
        Step(3);
        EXPECT_TRUE(capture.Contains("[AdRewarded] ► Wait for reload. Attempt: " + std::to_string(attempt)))
            << attempt;
        EXPECT_TRUE(capture.Contains("Request, isForce: False"));
        // Without this, the request line of an earlier attempt would satisfy the check in the next
        // round.
        capture.Clear();
    }
    EXPECT_EQ(rewarded->RetryAttempt(), 3);

    AdWrapper::Interstitial()->WaitReload();
    AdWrapper::Banner()->WaitReload();
    // Each controller counts its own attempts: these are at 1 while the rewarded one is at 3. The
    // count rises in the call itself, before any frame passes.
    EXPECT_EQ(AdWrapper::Interstitial()->RetryAttempt(), 1);
    EXPECT_EQ(AdWrapper::Banner()->RetryAttempt(), 1);
}

TEST_F(AdWrapperTest, AReloadOutlivedByItsFacadeEndsQuietly)
{
    AdWrapper& ads = CreateWrapper();
    AdWrapper::Rewarded()->WaitReload();
    Destroy(ads.gameObject());
    LogCapture capture;
    // The first wait lasts 120 frames, so 200 go well past the moment when it would have logged.
    Step(200);
    EXPECT_FALSE(capture.Contains("Wait for reload"));
}
