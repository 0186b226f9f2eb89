#include <gtest/gtest.h>

#include "core/ADebug.h"
#include "core/Game.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "services/AdWrapper.h"
#include "services/RemoteConfig.h"
#include "support/EngineFixture.h"

using GameBoot = EngineTest;

TEST_F(GameBoot, FirstFrameSetsTheFrameRateAndAppliesRemotePacingOnceOnTheFirstUpdate)
{
    auto& services = SceneObject::Create("Services");
    services.SetActive(false);
    auto& config = services.AddComponent<RemoteConfig>();
    RemoteConfig::ConfigItem setup;
    setup.kind = RemoteConfig::Kind::Config;
    setup.name = "InterSetup";
    setup.defaultValue = "0/45";
    config.configs = {setup};
    services.SetActive(true);
    auto& game = SceneObject::Create("Game").AddComponent<Game>();
    ASSERT_NE(game.container(), nullptr);
    EXPECT_EQ(game.container()->Get<Game>(), &game);

    ADebug::SetVerbosity(Verbosity::Verbose);
    AdWrapper::SetIsUseDelayBetweenInterstitials(true);
    Step();
    EXPECT_EQ(Time::targetFrameRate(), 60);
    LogCapture log;
    config.RemoteConfigUpdatedHandler();
    EXPECT_FALSE(AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 45);
    EXPECT_TRUE(log.Contains("[InterstitialSettings]"));
    EXPECT_TRUE(log.Contains("IsUseDelay: False, Delay: 45 sec."));
    log.Clear();
    config.RemoteConfigUpdatedHandler();  // it unsubscribed itself: once only
    EXPECT_FALSE(log.Contains("IsUseDelay"));
}
