#include "core/GameManagerStartGame.h"

#include "core/Game.h"
#include "core/GameManager.h"
#include "core/KeshInject.h"
#include "services/StatsWrapper.h"
#include "ui/InGameController.h"
#include "ui/Menu.h"
#include "ui/TransitionController.h"

void GameManagerStartGame::DeclareFields(Fields& aFields)
{
    aFields.Authored("transitionHideDelay", transitionHideDelay).Injected(_game).Injected(_gameManager);
}

void GameManagerStartGame::Awake() { KeshInject::InjectMono(*this); }

void GameManagerStartGame::OnEnable()
{
    if (GameManager* gm = _gameManager.Get()) {
        gm->EventStartGame.Add(this, &GameManagerStartGame::StartGame);
        gm->EventLevelPrepared.Add(this, &GameManagerStartGame::LevelPrepared);
    }
}

void GameManagerStartGame::OnDisable()
{
    if (GameManager* gm = _gameManager.Get()) {
        gm->EventStartGame.Remove(this, &GameManagerStartGame::StartGame);
        gm->EventLevelPrepared.Remove(this, &GameManagerStartGame::LevelPrepared);
    }
}

void GameManagerStartGame::StartGame()
{
    Game* game = _game.Get();
    if (game && game->hasMenu())
        if (TransitionController* transition = game->menu().Get<TransitionController>()) transition->Show(true);
    if (GameManager* gm = _gameManager.Get()) gm->CallEventPrepareLevel();
    StatsWrapper::Track(TrackId::game_started);
}

void GameManagerStartGame::LevelPrepared() { LevelPreparedAsync().Forget(); }

Task<void> GameManagerStartGame::LevelPreparedAsync()
{
    Game* game = _game.Get();
    if (!game || !game->hasMenu()) co_return;
    if (InGameController* inGame = game->menu().Get<InGameController>()) inGame->Show(false);
    co_await Tasks::Delay(transitionHideDelay);
    // The game may have gone while this waited; the task dies with this component, not with the game.
    game = _game.Get();
    if (!game || !game->hasMenu()) co_return;
    if (TransitionController* transition = game->menu().Get<TransitionController>()) transition->Hide(false);
}
