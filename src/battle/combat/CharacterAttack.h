#pragma once
// The hero's shooting: picks the nearest targetable enemy, keeps the aim point on it and fires the equipped
// weapon's bullets at the normal rate, or at the fast rate while the attack button is held and energy lasts.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector3.h"

class AsyncPooler;
class BattleMaster;
class CharacterMaster;
class Game;
class GameControlPanelController;
class SoundManager;
class Transform;
class WeaponData;
class WeaponLibrary;

class CharacterAttack final : public Component {
public:
    static constexpr int SHOOT_TRACK = 2;
    static constexpr int AIM_TRACK = 3;

    // The living, targetable enemy nearest to aFrom in 2D; an earlier entry wins a tie.
    static CharacterMaster* GetNextTarget(const std::vector<Ref<CharacterMaster>>& aEnemies, Vector3 aFrom);

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    CharacterMaster* Target() const;
    bool IsAttacking() const { return _isAttacking; }
    bool IsShootingManually() const { return _shootManual; }

    float minDistanceToSwitchAim = 0.5f;
    float targetUpdateInterval = 0.1f;
    Ref<Transform> handTransform;
    Ref<Transform> aimTarget;

private:
    void OnChangeWeapon(const WeaponData* aWeapon);
    void OnStartAttack();
    void OnStopAttack() { _isAttacking = false; }
    void OnShootDown() { _shootManual = true; }
    void OnShootUp() { _shootManual = false; }
    void OnStageCompleted() { _shootManual = false; }
    void ChooseTarget();
    void LockShootButton(bool aValue) const;
    GameControlPanelController* ControlPanel() const;
    Task<void> Shoot();

    Ref<CharacterMaster> _master;
    Inject<BattleMaster> _battleMaster;
    Inject<AsyncPooler> _pooler;
    Inject<SoundManager> _soundManager;
    Inject<Game> _game;
    const WeaponLibrary* _weaponLibrary = nullptr;
    bool _isAttacking = true;
    Ref<CharacterMaster> _target;
    float _lastShootTime = 0;
    float _lastTargetUpdateTime = 0;
    std::string _attackAnimationName;
    bool _shootManual = false;
    // Each drops its connection with this component.
    Subscription _subEventChangeWeapon;
    Subscription _subEventStageCompleted;
    Subscription _subEventStartAttack;
    Subscription _subEventStopAttack;
    Subscription _subOnShootButtonDown;
    Subscription _subOnShootButtonUp;
};
