#include "core/Game.h"

#include "platform/Time.h"

void Game::DeclareFields(Fields& /*aFields*/) {}

void Game::Configure(IInjectContainer& aContainer)
{
    aContainer.RegisterSingleton<Game>(*this);
}

void Game::Start()
{
    Time::SetTargetFrameRate(60);
}
