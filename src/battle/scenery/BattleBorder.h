#pragma once
// Puts the current stage's border in front of the hero whenever the battle goes idle, and folds it away when
// a battle starts. A folded border has done its job and is released once it has shrunk.
#include "battle/BattleState.h"
#include "battle/StageBorder.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class BattleMaster;
class Transform;

class BattleBorder final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    StageBorder* stageBorder() const { return _stageBorder.Get(); }

    Ref<Transform> borderSpawnPoint;

private:
    void OnBattleStateChanged(BattleState aBattleState);
    Task<void> SpawnBorder();
    void HideBorder();

    Ref<BattleMaster> _battleMaster;
    Ref<StageBorder> _stageBorder;
    int _spawnSerial = 0;
    // Each drops its connection with this component.
    Subscription _subEventBattleStateChanged;
};
