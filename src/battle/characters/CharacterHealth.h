#pragma once
// A character's health: takes damage and heals, dies at 0, follows the hero's maximum as weapons open, fills
// up when a stage is won, and shows it on the bar over the character's head.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

class AsyncPooler;
class BattleMaster;
class CharacterMaster;
class Image;
class SoundManager;
class WeaponLibrary;

class CharacterHealth final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int Health() const { return _health; }
    int MaxHealth() const { return _maxHealth; }

    Vector3 healEffectOffset{0.0f, 1.0f, 0.0f};
    Ref<Image> progressBar;

private:
    void OnSetLevel(int aLevel);
    void OnDamage(int aValue);
    void OnHeal(int aValue);
    void OnDie();
    void OnResurrect();
    void OnWeaponOpened();
    void OnStageCompleted();
    void RecomputeHeroMaximum();
    void UpdateBar();
    void ShowBar(bool aVisible);
    bool IsPlayer() const;

    Ref<CharacterMaster> _master;
    Inject<BattleMaster> _battleMaster;
    Inject<SoundManager> _soundManager;
    Inject<AsyncPooler> _pooler;
    WeaponLibrary* _weaponLibrary = nullptr;
    int _health = 0;
    int _maxHealth = 0;
    // Each drops its connection with this component.
    Subscription _subEventDamage;
    Subscription _subEventDie;
    Subscription _subEventHeal;
    Subscription _subEventResurrect;
    Subscription _subEventSetLevel;
    Subscription _subEventStageCompleted;
    Subscription _subEventWeaponOpened;
};
