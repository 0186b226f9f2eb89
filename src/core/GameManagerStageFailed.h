#pragma once
// Handles a lost stage: reports it, plays the sound, and after a pause clears the enemies and shows the
// game-over screen; its restart sets the battle back to idle and raises the fallen hero.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

class BattleMaster;
class Game;
class GameManager;
class GameOverController;
class SoundManager;
class GameSettings;

class GameManagerStageFailed final : public Component {
public:
    float showViewDelay = 2.0f;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnStageFailed();
    void RestartStage();

private:
    Routine ShowGameOver();

    Inject<Game> _game;
    Inject<BattleMaster> _battleMaster;
    Inject<SoundManager> _soundManager;
    Ref<GameManager> _gameManager;
    GameOverController* _gameOverController = nullptr;  // owned by the game's Menu, which outlives the scene's components
    const GameSettings* _gameSettings = nullptr;
    // Each drops its connection with this component.
    Subscription _subEventRestart;
    Subscription _subEventStageFailed;
};
