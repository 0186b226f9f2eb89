#pragma once
// The hub of one character (the hero or an enemy): its kind, level, weapon, dead and targetable flags and
// energy, and one event per thing that can happen to it. The character's other components talk only
// through it: they raise through the CallEvent… operations and react by subscribing.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class CharacterData;
class SceneObject;
class Transform;
class WeaponData;

class CharacterMaster final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Start() override;
    void LateUpdate() override;

    int Level() const { return _level; }
    const WeaponData* ActiveWeaponData() const { return _activeWeaponData; }
    bool IsDead() const { return _isDead; }
    bool CanBeAttacked() const { return _canBeAttacked; }

    // Each raises its event only when it has subscribers; the hub's own state changes in the order given.
    void CallEventMoveTo(Transform* aTarget);
    void CallEventPlayAnimation(const std::string& aAnimationName, bool aLoop);
    void CallEventUpdateAnimationSpeed(float aSpeed);
    void CallEventAddAnimation(const std::string& aAnimationName, int aTrackIndex, bool aLoop);
    void CallEventRemoveAnimation(int aTrackIndex);
    void CallEventAnimationEvent(const std::string& aEventName);
    void CallEventAttack(SceneObject* aTarget);
    // Level first, then the event.
    void CallEventSetLevel(int aLevel);
    void CallEventDamage(int aValue);
    void CallEventHeal(int aValue);
    // The event first, then IsDead false.
    void CallEventResurrect();
    // The event first, then IsDead true: a die subscriber still sees the character alive the first time.
    void CallEventDie();
    // The weapon first, then the event.
    void CallEventChangeWeapon(const WeaponData* aWeaponData);
    void CallEventStartAttack();
    void CallEventStopAttack();
    void CallEventOutOfEnergy();

    Ref<Transform> model;
    const CharacterData* data = nullptr;
    int energy = 0;

    OwnedEvent<CharacterMaster, Transform*> EventMoveTo;
    OwnedEvent<CharacterMaster, const std::string&, bool> EventPlayAnimation;
    OwnedEvent<CharacterMaster, float> EventUpdateAnimationSpeed;
    OwnedEvent<CharacterMaster, const std::string&, int, bool> EventAddAnimation;
    OwnedEvent<CharacterMaster, int> EventRemoveAnimation;
    OwnedEvent<CharacterMaster, const std::string&> EventAnimationEvent;
    OwnedEvent<CharacterMaster, SceneObject*> EventAttack;
    OwnedEvent<CharacterMaster, int> EventSetLevel;
    OwnedEvent<CharacterMaster, int> EventDamage;
    OwnedEvent<CharacterMaster, int> EventHeal;
    OwnedEvent<CharacterMaster> EventResurrect;
    OwnedEvent<CharacterMaster> EventDie;
    OwnedEvent<CharacterMaster, const WeaponData*> EventChangeWeapon;
    OwnedEvent<CharacterMaster> EventStartAttack;
    OwnedEvent<CharacterMaster> EventStopAttack;
    OwnedEvent<CharacterMaster> EventOutOfEnergy;

private:
    bool IsOnScreen() const;

    int _level = 0;
    const WeaponData* _activeWeaponData = nullptr;
    bool _isDead = false;
    bool _canBeAttacked = false;
};
