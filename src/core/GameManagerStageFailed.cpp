/*
 * Takes a lost stage from the failure event to a restart. Awake finds the objects, OnEnable
 * connects the two events and OnDisable drops them. A failure is tracked at once, while the
 * game-over screen waits in a routine; the screen's restart event then leads back to RestartStage.
 */
#include "core/GameManagerStageFailed.h"

#include "audio/SoundManager.h"
#include "battle/BattleMaster.h"
#include "battle/BattleState.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "services/StatsWrapper.h"
#include "ui/FindUi.h"
#include "ui/GameOverController.h"
#include "ui/Menu.h"

void GameManagerStageFailed::DeclareFields(Fields& aFields)
{
    aFields.Authored("showViewDelay", showViewDelay).Injected(_game).Injected(_battleMaster).Injected(_soundManager);
}

void GameManagerStageFailed::Awake()
{
    // Injection comes first because the screen lookup below starts from _game.
    KeshInject::InjectMono(*this);
    _gameManager = GetComponent<GameManager>();
    _gameOverController = FindUi<GameOverController>(_game.Get());
    _gameSettings = Settings::GetReference<GameSettings>();
}

void GameManagerStageFailed::OnEnable()
{
    if (GameManager* gm = _gameManager.Get())
        _subEventStageFailed = gm->EventStageFailed.Connect(this, &GameManagerStageFailed::OnStageFailed);
    if (_gameOverController)
        _subEventRestart = _gameOverController->EventRestart.Connect(this, &GameManagerStageFailed::RestartStage);
}

void GameManagerStageFailed::OnDisable()
{
    _subEventStageFailed.Reset();
    _subEventRestart.Reset();
}

void GameManagerStageFailed::OnStageFailed()
{
    BattleMaster* master = _battleMaster.Get();
    // Without a battle master the failure is still tracked, as stage 0.
    StatsWrapper::Track(TrackId::level_failed, "Stage", master ? master->Stage() : 0);
    if (SoundManager* sound = _soundManager.Get()) sound->PlayAudioClip("win_sound", 1.0f, false);
    StartRoutine(ShowGameOver());
}

Routine GameManagerStageFailed::ShowGameOver()
{
    co_yield WaitSeconds{showViewDelay};
    // The master is fetched again after the wait rather than kept from OnStageFailed. Without one
    // the screen still opens.
    if (BattleMaster* master = _battleMaster.Get()) master->CallEventDestroyAllEnemies();
    if (_gameOverController) _gameOverController->Show(false);
}

void GameManagerStageFailed::RestartStage()
{
    BattleMaster* master = _battleMaster.Get();
    // The empty test must come before the [0] below; with no characters a restart does nothing.
    if (!master || master->PlayerCharacters().empty()) return;
    CharacterMaster* hero = master->PlayerCharacters()[0].Get();
    // A second press (or a stray raise) finds the hero already standing: a second idle state would start a
    // second chain of idle enemies and a second border.
    if (!hero || !hero->IsDead()) return;
    // Idle is called for while the hero still counts as dead; the resurrect follows.
    master->CallEventChangeBattleState(BattleState::Idle);
    hero->CallEventResurrect();
}
