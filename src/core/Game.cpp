#include "core/Game.h"

#include "core/ADebug.h"
#include "platform/Time.h"
#include "services/AdWrapper.h"
#include "services/RemoteConfig.h"
#include "util/Text.h"

void Game::DeclareFields(Fields& /*aFields*/) {}

void Game::Configure(IInjectContainer& aContainer)
{
    aContainer.RegisterSingleton<Game>(*this);
}

void Game::Start()
{
    Time::SetTargetFrameRate(60);
    if (RemoteConfig* config = RemoteConfig::Current()) {
        config->EventConfigUpdate.Add(this, &Game::UpdateConfigHandler);
        _configSubscribed = true;
    }
}

void Game::OnDestroy()
{
    if (!_configSubscribed) return;
    if (RemoteConfig* config = RemoteConfig::Current()) config->EventConfigUpdate.Remove(this, &Game::UpdateConfigHandler);
}

void Game::UpdateConfigHandler()
{
    if (RemoteConfig* config = RemoteConfig::Current()) config->EventConfigUpdate.Remove(this, &Game::UpdateConfigHandler);
    _configSubscribed = false;
    std::vector<int> setup{1, 20};
    RemoteConfig::GetConfigAsInt(ConfigId::InterSetup, '/', setup);
    if (setup.size() < 2) setup.resize(2, 20);
    AdWrapper::SetIsUseDelayBetweenInterstitials(setup[0] > 0);
    AdWrapper::SetDelayBetweenInterstitials(static_cast<float>(setup[1]));
    ADebug::Verbose(Format("IsUseDelay: {0}, Delay: {1} sec.", setup[0] > 0, setup[1]), "[InterstitialSettings]");
}
