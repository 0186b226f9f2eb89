#pragma once
// The hero's weapon display: equips the weapon of the last run (or the default one) on the first frame, and
// shows whichever weapon is equipped in the hand's one- or two-hand slot, remembering it for the next run.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class CharacterMaster;
class SoundManager;
class SpriteAttacher;
class WeaponData;
class WeaponLibrary;

class CharacterWeapon final : public Component {
public:
    static constexpr int AIM_TRACK = 3;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    SpriteAttacher* spriteAttacher() const;

    std::string oneHandWeaponSlot = "OneHand";
    std::string twoHandWeaponSlot = "TwoHands";
    const WeaponData* defaultWeapon = nullptr;

private:
    void OnChangeWeapon(const WeaponData* aWeapon);

    Ref<CharacterMaster> _master;
    Ref<SpriteAttacher> _spriteAttacher;
    Inject<SoundManager> _soundManager;
    const WeaponLibrary* _weaponLibrary = nullptr;
    // Each drops its connection with this component.
    Subscription _subEventChangeWeapon;
};
