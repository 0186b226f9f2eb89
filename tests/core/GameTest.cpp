/*
 * Checks how Game starts up: it builds a container of services from the scene around it, sets the
 * frame rate and raises the start event on the first frame. Services are looked up when Game
 * wakes, so what sits in the hierarchy at that moment decides what the container holds. A service
 * that is absent reads back as null, whereas SharedData is there either way.
 */
#include <gtest/gtest.h>

#include "battle/BattleMaster.h"
#include "core/ADebug.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/LevelLoader.h"
#include "core/LevelManager.h"
#include "core/SharedData.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "services/AdWrapper.h"
#include "services/RemoteConfig.h"
#include "support/EngineFixture.h"

using GameBoot = EngineTest;

TEST_F(GameBoot, FirstFrameSetsTheFrameRateAndAppliesRemotePacingOnceOnTheFirstUpdate)
{
    auto& services = SceneObject::Create("Services");
    // Inactive until configs is filled, so the component wakes with its settings in place.
    services.SetActive(false);
    auto& config = services.AddComponent<RemoteConfig>();
    RemoteConfig::ConfigItem setup;
    setup.kind = RemoteConfig::Kind::Config;
    setup.name = "InterSetup";
    // The two parts are the delay switch and the delay in seconds: 0 turns it off and 45 is the
    // length, as the checks below read back.
    setup.defaultValue = "0/45";
    config.configs = {setup};
    services.SetActive(true);
    auto& game = SceneObject::Create("Game").AddComponent<Game>();
    ASSERT_NE(game.container(), nullptr);
    EXPECT_EQ(game.container()->Get<Game>(), &game);

    ADebug::SetVerbosity(Verbosity::Verbose);
    // Set to the opposite of what the config says, so the later False proves that the config was
    // applied.
    AdWrapper::SetIsUseDelayBetweenInterstitials(true);
    Step();
    EXPECT_EQ(Time::targetFrameRate(), 60);
    // Capturing starts after the first frame, so the lines found below come from the config
    // update.
    LogCapture log;
    config.RemoteConfigUpdatedHandler();
    EXPECT_FALSE(AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 45);
    EXPECT_TRUE(log.Contains("[InterstitialSettings]"));
    EXPECT_TRUE(log.Contains("IsUseDelay: False, Delay: 45 sec."));
    // Without this the line from the first update would still be there and the last check would
    // fail.
    log.Clear();
    config.RemoteConfigUpdatedHandler();  // it unsubscribed itself: once only
    EXPECT_FALSE(log.Contains("IsUseDelay"));
}

TEST_F(GameBoot, ConfigureRegistersTheFlowServicesOfTheSceneAndTheFirstFrameStartsTheGame)
{
    Subscriptions listening;
    // As content builds it: the services sit below the bootstrapper and are not active yet when it wakes.
    auto root = SceneObject::CreateDormant("Game");
    root->AddComponent<LevelLoader>();
    auto& levels = root->AddComponent<LevelManager>();
    auto& game = root->AddComponent<Game>();
    auto managerObject = SceneObject::CreateDormant("GameManager");
    auto& manager = managerObject->AddComponent<GameManager>();
    auto battleObject = SceneObject::CreateDormant("Battle");
    auto& battle = battleObject->AddComponent<BattleMaster>();
    auto hidden = SceneObject::CreateDormant("Hidden");
    // This inactive manager becomes the first child, ahead of the active one, so a search that
    // ignored the active state would return the wrong object.
    hidden->SetActive(false);
    hidden->AddComponent<GameManager>();
    root->AddChild(std::move(hidden));
    root->AddChild(std::move(managerObject));
    root->AddChild(std::move(battleObject));
    // Joining the scene wakes the dormant tree. The container is read right after, with no step
    // between, so registration has to happen while waking.
    scene->AddRoot(std::move(root));

    KeshInjectContainer* c = game.container();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Get<LevelManager>(), &levels);
    EXPECT_EQ(game.levelManager(), &levels);
    EXPECT_EQ(c->Get<GameManager>(), &manager);  // the inactive one is passed over
    EXPECT_EQ(c->Get<BattleMaster>(), &battle);
    ASSERT_NE(c->Get<SharedData>(), nullptr);
    EXPECT_FALSE(c->Get<SharedData>()->levelRestarted);

    int started = 0;
    listening += manager.EventStartGame.Connect([&] { ++started; });
    Step();
    EXPECT_EQ(started, 1);
    // A second frame shows that the start event belongs to the first frame and is not raised
    // again.
    Step();
    EXPECT_EQ(started, 1);
}

TEST_F(GameBoot, OptionalServicesThatAreMissingStayUnregistered)
{
    auto& game = SceneObject::Create("Game").AddComponent<Game>();
    EXPECT_EQ(game.container()->Get<GameManager>(), nullptr);
    EXPECT_EQ(game.container()->Get<BattleMaster>(), nullptr);
    EXPECT_EQ(game.container()->Get<LevelManager>(), nullptr);
    EXPECT_EQ(game.levelManager(), nullptr);
    // The scene holds nothing but Game, so this one does not depend on a service being found.
    EXPECT_NE(game.container()->Get<SharedData>(), nullptr);
}
