/*
 * Runs the stage cycle on top of BattleMaster's events. The prepare-level event starts a coroutine
 * that creates the hero, restores the saved stage and then either begins the battle or goes idle.
 * StartBattle and SaveStage change the state through the master, and the resulting event comes
 * back to OnBattleStateChanged, which swaps the panels. Awake has to run before OnEnable, because
 * the connections are made through the references it fills.
 */
#include "battle/BattleStage.h"

#include "audio/SoundManager.h"
#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/KeshInject.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "services/SimpleHaptic.h"
#include "ui/FindUi.h"
#include "ui/GameControlPanelController.h"
#include "ui/InGameController.h"
#include "ui/Menu.h"
#include "platform/Text.h"

void BattleStage::DeclareFields(Fields& aFields)
{
    aFields.Authored("stageFormat", stageFormat).Authored("playerSpawnPoint", playerSpawnPoint).Injected(_gameManager).Injected(_game).Injected(_soundManager);
}

void BattleStage::Awake()
{
    KeshInject::InjectMono(*this);
    _battleMaster = GetComponent<BattleMaster>();
    // The hero stands a fixed distance in from the left edge of whatever screen shape the game runs on.
    Transform* spawn = playerSpawnPoint.Get();
    const BattleMaster* master = _battleMaster.Get();
    // The battle data is filled in by BattleMaster's own Awake; while it is null the spawn point
    // keeps its authored position.
    if (spawn && master && master->battleData()) {
        const Vector3 edge = Camera::ScreenToWorld(Camera::MainView(), Vector3(0, 0, 0));
        const Vector3 at = spawn->position();
        // A left edge at x = -500 with the default offset of 200 puts the hero at x = -300; the
        // authored height stays.
        spawn->SetPosition(Vector3(edge.x + master->battleData()->edgeOffset, at.y, 0));
    }
}

void BattleStage::OnEnable()
{
    if (GameManager* gameManager = _gameManager.Get())
        _subEventPrepareLevel = gameManager->EventPrepareLevel.Connect(this, &BattleStage::OnPrepareLevel);
    if (BattleMaster* master = _battleMaster.Get()) {
        _subEventBattleStateChanged = master->EventBattleStateChanged.Connect(this, &BattleStage::OnBattleStateChanged);
        _subEventStageCompleted = master->EventStageCompleted.Connect(this, &BattleStage::SaveStage);
    }
    if (GameControlPanelController* panel = ControlPanel())
        _subOnBattleClick = panel->onBattleClick.Connect(this, &BattleStage::StartBattle);
}

void BattleStage::OnDisable()
{
    _subEventPrepareLevel.Reset();
    _subEventBattleStateChanged.Reset();
    _subEventStageCompleted.Reset();
    _subOnBattleClick.Reset();
}

GameControlPanelController* BattleStage::ControlPanel() const
{
    Game* game = _game.Get();
    return FindUi<GameControlPanelController>(game);
}

void BattleStage::OnPrepareLevel() { PrepareLevel().Forget(); }

InGameController* BattleStage::InGame() const
{
    Game* game = _game.Get();
    return FindUi<InGameController>(game);
}

Task<void> BattleStage::PrepareLevel()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) co_return;
    // A second preparation keeps the hero it has: the battle treats the first player character as the hero.
    if (!_heroSpawned) {
        // Set before the await, so a second preparation that begins while the hero is still
        // loading does not create another one.
        _heroSpawned = true;
        const BattleData* data = master->battleData();
        Transform* spawn = playerSpawnPoint.Get();
        SceneObject* heroObject = data ? co_await data->playerReference.InstantiateAsync(spawn ? &spawn->gameObject() : nullptr) : nullptr;
        // Fetched again because the master may have gone away while the coroutine was suspended.
        master = _battleMaster.Get();
        if (!master) co_return;
        CharacterMaster* hero = heroObject ? heroObject->GetComponent<CharacterMaster>() : nullptr;
        if (hero)
            master->AddCharacter(hero);
        else
            Log::Error("BattleData.playerReference made no hero", this);
    }
    const SaveBox record = SaveBoxLoader::Load();
    master->SetStage(record.stage);
    // A save at stage 1 goes straight into the fight without waiting for the battle button. That
    // needs a hero, so without one the battle goes idle instead.
    if (record.stage == 1 && !master->PlayerCharacters().empty())
        StartBattle();
    else
        master->CallEventChangeBattleState(BattleState::Idle);
    UpdateStageText();
    // Raised last, so listeners find the stage, the battle state and the stage text already set.
    if (GameManager* gameManager = _gameManager.Get()) gameManager->CallEventLevelPrepared();
}

void BattleStage::UpdateStageText()
{
    const BattleMaster* master = _battleMaster.Get();
    if (InGameController* inGame = InGame(); inGame && master) inGame->SetStage(stageFormat, master->DisplayStage());
}

void BattleStage::StartBattle()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    master->CallEventChangeBattleState(BattleState::Battle);
    // The room counter must be zero before the start-stage event, because BattleStageProgress
    // works out the first room from it. Subscribers to the state change just above still see the
    // previous battle's count.
    master->ResetRoom();
    master->CallEventStartStage();
}

void BattleStage::OnBattleStateChanged(BattleState aBattleState)
{
    Log::Info(Format("OnBattleStateChanged battleState = {0}", EnumName(aBattleState)), this);
    if (GameControlPanelController* panel = ControlPanel()) {
        // The two panels are opposites: any state other than Battle, None included, brings up the
        // merge panel.
        panel->ShowBattlePanel(aBattleState == BattleState::Battle, false);
        panel->ShowMergePanel(aBattleState != BattleState::Battle, false);
    }
}

void BattleStage::SaveStage()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    if (SoundManager* sound = _soundManager.Get()) sound->PlayAudioClip("win_sound", 1.0f, false);
    SimpleHaptic::Vibrate(VibrateType::Strong);
    // The record is loaded afresh and written back whole, so its other fields keep their saved
    // values.
    SaveBox record = SaveBoxLoader::Load();
    // The master moves its counters on before raising the completed event, so finishing stage 3 of
    // 10 saves 4, the stage to play next.
    record.stage = master->Stage();
    record.displayStage = master->DisplayStage();
    SaveBoxLoader::Write(record);
    master->CallEventChangeBattleState(BattleState::Idle);
    UpdateStageText();
}
