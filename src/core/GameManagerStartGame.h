#pragma once
// Starts the game: covers the scene with the transition screen, asks for the level, and once the level is
// ready shows the in-game screen and lifts the transition a moment later.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Task.h"

class Game;
class GameManager;

class GameManagerStartGame final : public Component {
public:
    float transitionHideDelay = 0.5f;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartGame();
    void LevelPrepared();

private:
    Task<void> LevelPreparedAsync();

    Inject<Game> _game;
    Inject<GameManager> _gameManager;
    // Each drops its connection with this component.
    Subscription _subEventLevelPrepared;
    Subscription _subEventStartGame;
};
