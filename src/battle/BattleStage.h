#pragma once
// Drives the battle's stages: prepares the level (the hero, then the saved stage), starts a battle, and saves
// the progress and returns to idle when a stage is completed.
#include <string>

#include "battle/BattleState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class BattleMaster;
class Game;
class GameControlPanelController;
class GameManager;
class InGameController;
class SoundManager;
class Transform;

class BattleStage final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The control panel's battle button; also the start of a fresh game.
    void StartBattle();

    std::string stageFormat = "hud.stage";  // a string-table key with the stage for {0}
    Ref<Transform> playerSpawnPoint;

private:
    void OnPrepareLevel();
    Task<void> PrepareLevel();
    void UpdateStageText();
    void OnBattleStateChanged(BattleState aBattleState);
    void SaveStage();
    GameControlPanelController* ControlPanel() const;
    InGameController* InGame() const;

    Inject<GameManager> _gameManager;
    Inject<Game> _game;
    Inject<SoundManager> _soundManager;
    Ref<BattleMaster> _battleMaster;
    bool _heroSpawned = false;
    // Each drops its connection with this component.
    Subscription _subEventBattleStateChanged;
    Subscription _subEventPrepareLevel;
    Subscription _subEventStageCompleted;
    Subscription _subOnBattleClick;
};
