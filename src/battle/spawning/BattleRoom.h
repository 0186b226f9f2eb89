#pragma once
// Turns a cleared room into the walk to the next one, and the last cleared room into the end of the stage
// once that walk is over.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class BattleMaster;

class BattleRoom final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRoomCompleted();
    void OnStageCompleted();

    Ref<BattleMaster> _battleMaster;
    // Each drops its connection with this component.
    Subscription _subEventRoomCompleted;
    Subscription _subEventStartRoom;
};
