#pragma once
// What the heal and the missile strike share: they act on a click of their button, only during a battle and
// only while a unit is owned; each spends the unit, acts, starts the cooldown and shows its effect.
#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

class AsyncPooler;
class BattleMaster;
class CharacterMaster;
class ConsumableData;
class ConsumableMaster;
class SoundManager;

class ConsumableEffect : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Called on a click that may use a unit; the unit is not spent yet.
    virtual void Use(ConsumableMaster& aMaster, ConsumableData& aData) = 0;

    BattleMaster* Battle();
    // The hero, while there is one.
    CharacterMaster* Hero();
    void SpendUnit(ConsumableData& aData);
    void SpawnEffect(const ConsumableData& aData, Vector3 aAt);
    void PlaySound(const ConsumableData& aData);

private:
    void OnClick();
    void Resolve();

    Ref<ConsumableMaster> _master;
    Inject<BattleMaster> _battleMaster;
    Inject<AsyncPooler> _pooler;
    Inject<SoundManager> _soundManager;
    // Each drops its connection with this component.
    Subscription _subEventClick;
};
