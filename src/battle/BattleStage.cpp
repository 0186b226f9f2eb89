#include "battle/BattleStage.h"

#include "battle/BattleMaster.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/KeshInject.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "services/SimpleHaptic.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"
#include "util/Text.h"

void BattleStage::DeclareFields(Fields& aFields)
{
    aFields.Authored("stageFormat", stageFormat).Authored("playerSpawnPoint", playerSpawnPoint).Injected(_gameManager).Injected(_game);
}

void BattleStage::Awake()
{
    KeshInject::InjectMono(*this);
    _battleMaster = GetComponent<BattleMaster>();
}

void BattleStage::OnEnable()
{
    if (GameManager* gameManager = _gameManager.Get()) gameManager->EventPrepareLevel.Add(this, &BattleStage::OnPrepareLevel);
    if (BattleMaster* master = _battleMaster.Get()) {
        master->EventBattleStateChanged.Add(this, &BattleStage::OnBattleStateChanged);
        master->EventStageCompleted.Add(this, &BattleStage::SaveStage);
    }
    if (GameControlPanelController* panel = ControlPanel()) panel->onBattleClick.Add(this, &BattleStage::StartBattle);
}

void BattleStage::OnDisable()
{
    if (GameManager* gameManager = _gameManager.Get()) gameManager->EventPrepareLevel.Remove(this, &BattleStage::OnPrepareLevel);
    if (BattleMaster* master = _battleMaster.Get()) {
        master->EventBattleStateChanged.Remove(this, &BattleStage::OnBattleStateChanged);
        master->EventStageCompleted.Remove(this, &BattleStage::SaveStage);
    }
    if (GameControlPanelController* panel = ControlPanel()) panel->onBattleClick.Remove(this, &BattleStage::StartBattle);
}

GameControlPanelController* BattleStage::ControlPanel() const
{
    Game* game = _game.Get();
    return game && game->hasMenu() ? game->menu().Get<GameControlPanelController>() : nullptr;
}

void BattleStage::OnPrepareLevel()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    // The hero is spawned under playerSpawnPoint here once the character templates exist.
    const SaveBox record = SaveBoxLoader::Load();
    master->SetStage(record.stage);
    // A fresh game goes straight into its first battle, which needs the hero to fight it.
    if (record.stage == 1 && !master->PlayerCharacters().empty())
        StartBattle();
    else
        master->CallEventChangeBattleState(BattleState::Idle);
    if (GameManager* gameManager = _gameManager.Get()) gameManager->CallEventLevelPrepared();
}

void BattleStage::StartBattle()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    master->CallEventChangeBattleState(BattleState::Battle);
    master->ResetRoom();
    master->CallEventStartStage();
}

void BattleStage::OnBattleStateChanged(BattleState aBattleState)
{
    Log::Info(Format("OnBattleStateChanged battleState = {0}", EnumName(aBattleState)), this);
    if (GameControlPanelController* panel = ControlPanel()) {
        panel->ShowBattlePanel(aBattleState == BattleState::Battle, false);
        panel->ShowMergePanel(aBattleState != BattleState::Battle, false);
    }
}

void BattleStage::SaveStage()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    // The win sound plays first once the sound manager is in the scene.
    SimpleHaptic::Vibrate(VibrateType::Strong);
    SaveBox record = SaveBoxLoader::Load();
    record.stage = master->Stage();
    record.displayStage = master->DisplayStage();
    SaveBoxLoader::Write(record);
    master->CallEventChangeBattleState(BattleState::Idle);
}
