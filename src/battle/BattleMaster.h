#pragma once
// The battle's hub: holds the battle state, the stage and room counters and the hero and living enemies, and
// owns the battle events every battle component subscribes to.
#include <vector>

#include "battle/BattleState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class BattleData;
class CharacterMaster;
class Transform;

class BattleMaster final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;

    ::BattleState BattleState() const { return _battleState; }
    // Counted from 1; indexes the stage data, and never goes above the number of stages.
    int Stage() const { return _stage; }
    // The number the player sees; keeps counting past the last stage.
    int DisplayStage() const { return _displayStage; }
    // Rooms completed in the current battle.
    int Room() const { return _room; }
    // Element 0 is the hero.
    const std::vector<Ref<CharacterMaster>>& PlayerCharacters() const { return _playerCharacters; }
    std::vector<Ref<CharacterMaster>>& Enemies() { return _enemies; }
    const BattleData* battleData() const { return _battleData; }
    int StageCount() const;
    // The hero has fallen (and not been raised again); false while there is no hero.
    bool IsHeroDown() const;

    // Raises even when the state does not change.
    void CallEventChangeBattleState(::BattleState aBattleState);
    void CallEventStartStage();
    void CallEventStageCompleted();
    void CallEventStartRoom();
    void CallEventRoomCompleted();
    void CallEventDestroyAllEnemies();
    // Both counters take aStage; Stage stays within the stages there are.
    void SetStage(int aStage);
    void AddCharacter(Ref<CharacterMaster> aCharacter) { _playerCharacters.push_back(aCharacter); }
    void ResetRoom() { _room = 0; }

    Ref<Transform> enemiesContainer;

    OwnedEvent<BattleMaster, ::BattleState> EventBattleStateChanged;
    OwnedEvent<BattleMaster> EventStartStage;
    OwnedEvent<BattleMaster> EventStageCompleted;
    OwnedEvent<BattleMaster> EventStartRoom;
    OwnedEvent<BattleMaster> EventRoomCompleted;
    OwnedEvent<BattleMaster> EventDestroyAllEnemies;

private:
    ::BattleState _battleState = ::BattleState::None;
    int _stage = 0;
    int _displayStage = 0;
    int _room = 0;
    std::vector<Ref<CharacterMaster>> _playerCharacters;
    std::vector<Ref<CharacterMaster>> _enemies;
    const BattleData* _battleData = nullptr;
};
