#pragma once
// Feeds the in-game screen's stage progress strip from the battle: one marker per room when a battle
// starts, the fill moving with the scenery to the next room, and the cleared room's marker opening.
#include <vector>

#include "battle/BattleState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class BattleMaster;
class CharacterData;
class Game;
class InGameController;
class Sprite;
class StageProgress;

class BattleStageProgress final : public Component {
public:
    // The hero's data: its speed sets how long the scenery takes from one room to the next.
    CharacterData* heroData = nullptr;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The room icons of the current stage, the default icon standing in for empty ones.
    std::vector<const Sprite*> RoomIcons() const;
    // Seconds of one room move; 0 when the hero's speed is unknown.
    float RoomMoveDuration() const;

private:
    void OnBattleStateChanged(BattleState aState);
    void OnStartStage();
    void OnRoomCompleted();
    InGameController* InGame() const;
    StageProgress* Strip() const;

    Ref<BattleMaster> _battleMaster;
    Inject<Game> _game;
    // Each drops its connection with this component.
    Subscription _subEventBattleStateChanged;
    Subscription _subEventRoomCompleted;
    Subscription _subEventStartStage;
};
