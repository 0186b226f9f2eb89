/*
 * Holds the battle's shared counters and state and announces changes to them as events. State,
 * stage and room values are updated before their event goes out, so subscribers that read them
 * back get the new ones. The stage list comes from the settings in Awake; until then StageCount is
 * 0.
 */
#include "battle/BattleMaster.h"

#include "battle/characters/CharacterMaster.h"

#include "battle/BattleData.h"
#include "core/Settings.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "services/StatsWrapper.h"
#include "util/MoneyMath.h"

void BattleMaster::DeclareFields(Fields& aFields) { aFields.Authored("enemiesContainer", enemiesContainer); }

void BattleMaster::Awake() { _battleData = Settings::GetReference<BattleData>(); }

int BattleMaster::StageCount() const { return _battleData ? _battleData->StageCount() : 0; }

void BattleMaster::CallEventChangeBattleState(::BattleState aBattleState)
{
    _battleState = aBattleState;
    EventBattleStateChanged.Invoke(aBattleState);
}

void BattleMaster::CallEventStartStage()
{
    EventStartStage.Invoke();
    StatsWrapper::Track(TrackId::level_start, "Stage", _displayStage);
}

void BattleMaster::CallEventStageCompleted()
{
    // With 5 stages, finishing the fifth makes the shown number 6, while _stage reaches 6 and is
    // pulled back to 5.
    _displayStage = MoneyMath::Add(_displayStage, 1);
    _stage = MoneyMath::Add(_stage, 1);
    // After the last stage the last one is replayed while the shown number goes on.
    if (_stage > StageCount()) _stage = StageCount();
    EventStageCompleted.Invoke();
    // The shown number has already moved on, so one is taken off to report the stage just
    // finished.
    StatsWrapper::Track(TrackId::level_finish, "Stage", _displayStage - 1);
}

void BattleMaster::CallEventStartRoom() { EventStartRoom.Invoke(); }

void BattleMaster::CallEventRoomCompleted()
{
    _room = MoneyMath::Add(_room, 1);
    EventRoomCompleted.Invoke();
}

void BattleMaster::CallEventDestroyAllEnemies() { EventDestroyAllEnemies.Invoke(); }

void BattleMaster::SetStage(int aStage)
{
    _displayStage = aStage;
    // A save from a longer stage list (or a damaged one) must still name stage data that exists.
    const int count = StageCount();
    // With 5 stages, a saved 8 plays stage 5 but shows 8, and a saved 0 plays stage 1.
    _stage = count > 0 ? Mathf::Clamp(aStage, 1, count) : aStage;
}

bool BattleMaster::IsHeroDown() const
{
    if (_playerCharacters.empty()) return false;
    // An empty reference counts as no hero, so the result is false.
    const CharacterMaster* hero = _playerCharacters.front().Get();
    return hero && hero->IsDead();
}
