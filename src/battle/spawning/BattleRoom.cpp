/*
 * Answers each cleared room with the start-stage event, which sets off the walk, and after the
 * last room takes the next start-room event as the end of the stage.
 */
#include "battle/spawning/BattleRoom.h"

#include "battle/BattleData.h"
#include "battle/BattleMaster.h"

void BattleRoom::Awake() { _battleMaster = GetComponent<BattleMaster>(); }

void BattleRoom::OnEnable()
{
    if (BattleMaster* master = _battleMaster.Get())
        _subEventRoomCompleted = master->EventRoomCompleted.Connect(this, &BattleRoom::OnRoomCompleted);
}

void BattleRoom::OnDisable()
{
    _subEventRoomCompleted.Reset();
    _subEventStartRoom.Reset();
}

void BattleRoom::OnRoomCompleted()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    const StageData* stage = master->battleData() ? master->battleData()->GetStage(master->Stage()) : nullptr;
    const int rooms = stage ? static_cast<int>(stage->battleEnemies.size()) : 0;
    master->CallEventStartStage();
    // Rooms count from zero, so with three of them the value 3 means none is left.
    if (master->Room() == rooms) {
        // Once: a second cleared last room must not end the stage twice.
        _subEventStartRoom.Reset();
        _subEventStartRoom = master->EventStartRoom.Connect(this, &BattleRoom::OnStageCompleted);
    }
}

void BattleRoom::OnStageCompleted()
{
    BattleMaster* master = _battleMaster.Get();
    if (!master) return;
    // Dropped first, so the next stage's opening room doesn't end that stage as well.
    _subEventStartRoom.Reset();
    if (master->IsHeroDown()) return;
    master->CallEventStageCompleted();
}
