/*
 * Runs the start of play in two steps joined by events. StartGame covers the scene and raises the
 * prepare request; when the level is reported ready, LevelPrepared starts a task that swaps the
 * screens. Both handlers are connected only while this component is enabled, and only if a game
 * manager was injected.
 */
#include "core/GameManagerStartGame.h"

#include "core/Game.h"
#include "core/GameManager.h"
#include "core/KeshInject.h"
#include "services/StatsWrapper.h"
#include "ui/FindUi.h"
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
        _subEventStartGame = gm->EventStartGame.Connect(this, &GameManagerStartGame::StartGame);
        _subEventLevelPrepared = gm->EventLevelPrepared.Connect(this, &GameManagerStartGame::LevelPrepared);
    }
}

void GameManagerStartGame::OnDisable()
{
    _subEventStartGame.Reset();
    _subEventLevelPrepared.Reset();
}

void GameManagerStartGame::StartGame()
{
    Game* game = _game.Get();
    // A game without a menu skips just the transition; the level is still requested below. Showing
    // the cover first keeps it ahead of any work the request sets off.
    if (game && game->hasMenu())
        if (TransitionController* transition = FindUi<TransitionController>(game)) transition->Show(true);
    if (GameManager* gm = _gameManager.Get()) gm->CallEventPrepareLevel();
    StatsWrapper::Track(TrackId::game_started);
}

// The event handler does not wait for the task, so raising the event returns without sitting
// through the delay.
void GameManagerStartGame::LevelPrepared() { LevelPreparedAsync().Forget(); }

Task<void> GameManagerStartGame::LevelPreparedAsync()
{
    Game* game = _game.Get();
    if (!game || !game->hasMenu()) co_return;
    // The in-game screen is shown before the delay, while the transition still covers it.
    if (InGameController* inGame = FindUi<InGameController>(game)) inGame->Show(false);
    co_await Tasks::Delay(transitionHideDelay);
    // The game may have gone while this waited; the task dies with this component, not with the game.
    game = _game.Get();
    if (!game || !game->hasMenu()) co_return;
    if (TransitionController* transition = FindUi<TransitionController>(game)) transition->Hide(false);
}
