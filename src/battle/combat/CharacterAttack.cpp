/*
 * Runs the hero's fire loop. Update keeps a living target, moves the aim point and, once the
 * weapon's interval has passed, starts Shoot, a coroutine that waits for a pooled bullet and hands
 * it to HeroShot. Events from the master and the control panel mostly set the flags and the clip
 * name that Update and Shoot read later. Awake has to fill the injected services and the master
 * before OnEnable connects to them. Since Shoot suspends, shots can overlap, and the target,
 * master and hand are read again after the wait.
 */
#include "battle/combat/CharacterAttack.h"

#include "audio/SoundManager.h"
#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/WeaponData.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/combat/Bullet.h"
#include "battle/combat/HeroShot.h"
#include "core/Game.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "pools/AsyncPooler.h"
#include "pools/IPoolObject.h"
#include "ui/FindUi.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"

namespace {
// The aim reads the muzzle closer to the hand than the bullet's real start, as the rig's arm is drawn.
constexpr float AIM_SHOT_POINT_SCALE = 0.4f * 0.6f;
} // namespace

void CharacterAttack::DeclareFields(Fields& aFields)
{
    aFields.Authored("minDistanceToSwitchAim", minDistanceToSwitchAim)
        .Authored("targetUpdateInterval", targetUpdateInterval)
        .Authored("handTransform", handTransform)
        .Authored("aimTarget", aimTarget)
        .Injected(_battleMaster)
        .Injected(_pooler)
        .Injected(_soundManager)
        .Injected(_game)
        .RunTime("_isAttacking", _isAttacking)
        .RunTime("_target", _target)
        .RunTime("_lastShootTime", _lastShootTime)
        .RunTime("_lastTargetUpdateTime", _lastTargetUpdateTime)
        .RunTime("_attackAnimationName", _attackAnimationName)
        .RunTime("_shootManual", _shootManual);
}

CharacterMaster* CharacterAttack::Target() const { return _target.Get(); }

void CharacterAttack::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<CharacterMaster>();
    _weaponLibrary = Settings::GetReference<WeaponLibrary>();
}

GameControlPanelController* CharacterAttack::ControlPanel() const
{
    Game* game = _game.Get();
    return FindUi<GameControlPanelController>(game);
}

void CharacterAttack::OnEnable()
{
    if (CharacterMaster* m = _master.Get()) {
        _subEventChangeWeapon = m->EventChangeWeapon.Connect(this, &CharacterAttack::OnChangeWeapon);
        _subEventStartAttack = m->EventStartAttack.Connect(this, &CharacterAttack::OnStartAttack);
        _subEventStopAttack = m->EventStopAttack.Connect(this, &CharacterAttack::OnStopAttack);
    }
    // The button events are connected only here, so a panel that cannot be found at this moment
    // stays unheard until the next enable.
    if (GameControlPanelController* panel = ControlPanel()) {
        _subOnShootButtonDown = panel->onShootButtonDown.Connect(this, &CharacterAttack::OnShootDown);
        _subOnShootButtonUp = panel->onShootButtonUp.Connect(this, &CharacterAttack::OnShootUp);
    }
    if (BattleMaster* b = _battleMaster.Get())
        _subEventStageCompleted = b->EventStageCompleted.Connect(this, &CharacterAttack::OnStageCompleted);
}

void CharacterAttack::OnDisable()
{
    _subEventChangeWeapon.Reset();
    _subEventStartAttack.Reset();
    _subEventStopAttack.Reset();
    _subOnShootButtonDown.Reset();
    _subOnShootButtonUp.Reset();
    _subEventStageCompleted.Reset();
}

void CharacterAttack::OnChangeWeapon(const WeaponData* aWeapon)
{
    // Without a weapon the name is emptied, which makes Shoot skip its clip instead of playing the
    // previous weapon's.
    _attackAnimationName = aWeapon ? aWeapon->shootAnimationName : std::string();
}

void CharacterAttack::OnStartAttack()
{
    _isAttacking = true;
    CharacterMaster* m = _master.Get();
    if (m && m->ActiveWeaponData()) m->CallEventAddAnimation(m->ActiveWeaponData()->aimAnimationName, AIM_TRACK, false);
}

// Squared distances are enough, since they are only compared with each other: an enemy at offset
// (3, 4) scores 25 and beats one at (0, 6) with 36. The first candidate is taken whatever its
// distance, and an empty or fully filtered list gives null.
CharacterMaster* CharacterAttack::GetNextTarget(const std::vector<Ref<CharacterMaster>>& aEnemies, Vector3 aFrom)
{
    CharacterMaster* best = nullptr;
    float bestDistance = 0;
    for (const Ref<CharacterMaster>& ref : aEnemies) {
        CharacterMaster* enemy = ref.Get();
        if (!enemy || enemy->IsDead() || !enemy->CanBeAttacked()) continue;
        const Vector3 p = enemy->transform().position();
        const float dx = p.x - aFrom.x, dy = p.y - aFrom.y;
        const float distance = dx * dx + dy * dy;
        if (!best || distance < bestDistance) {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

void CharacterAttack::ChooseTarget()
{
    BattleMaster* battle = _battleMaster.Get();
    _target = battle ? GetNextTarget(battle->Enemies(), transform().position()) : nullptr;
}

void CharacterAttack::LockShootButton(bool aValue) const
{
    if (GameControlPanelController* panel = ControlPanel()) panel->LockShootButton(aValue);
}

void CharacterAttack::Update()
{
    if (!_isAttacking) return;
    const float now = Time::time();
    const CharacterMaster* target = _target.Get();
    // A lost or dead target is replaced in the same frame, without waiting for the interval below.
    if (!target || target->IsDead()) ChooseTarget();
    // A living target is reconsidered too, because another enemy may have come nearer. At the
    // default 0.1, a choice made at 2.0 s is repeated on the first frame at or after 2.1 s.
    if (now >= _lastTargetUpdateTime + targetUpdateInterval) {
        _lastTargetUpdateTime = now;
        ChooseTarget();
    }
    target = _target.Get();
    // Clearing the flag means fast fire does not resume by itself when an enemy appears: it takes
    // another button-down event.
    if (!target) {
        _shootManual = false;
        LockShootButton(false);
        return;
    }
    LockShootButton(true);

    CharacterMaster* m = _master.Get();
    const WeaponData* weapon = m ? m->ActiveWeaponData() : nullptr;
    Transform* hand = handTransform.Get();
    // Nothing to aim or fire until a weapon is in the hand.
    if (!weapon || !hand) return;

    // The scale is 0.4 * 0.6 = 0.24, so a muzzle offset of 50 counts as 12 here, while HeroShot
    // places the bullet with the full 50.
    const Vector3 shotPoint = hand->position() + Vector3(weapon->shootPointOffset.x * AIM_SHOT_POINT_SCALE,
                                                         weapon->shootPointOffset.y * AIM_SHOT_POINT_SCALE, 0);
    // HeroShot::Launch adds the same offset to its goal, so the arm and the bullet agree on the
    // point; a target without data is aimed at by its bare position.
    const Vector2 aimOffset = target->data ? target->data->aimOffset : Vector2();
    const Vector3 aimPoint = target->transform().position() + Vector3(aimOffset.x, aimOffset.y, 0);
    // Only the x gap decides. With the default 0.5 and equal z, a gap of (3, 4) puts the aim one
    // unit from the shot point, at (0.6, 0.8); a target level with the hand or behind it is aimed
    // at directly.
    if (Transform* aim = aimTarget.Get()) {
        // Far targets are aimed at through a point close to the muzzle, so the arm turns rather than stretches.
        if (aimPoint.x - shotPoint.x > minDistanceToSwitchAim) aim->SetPosition(shotPoint + (aimPoint - shotPoint).normalized());
        else aim->SetPosition(aimPoint);
    }

    // Both weapon values are used as seconds between shots, so the smaller one fires faster: 0.25
    // allows at most four shots a second. Energy is only read here, not spent.
    const bool fast = m->energy >= 1 && _shootManual;
    const float interval = fast ? weapon->maxAttackSpeed : weapon->defaultAttackSpeed;
    if (_lastShootTime + interval <= now) {
        // The time is taken from this frame, not advanced by the interval, so a late frame causes
        // no catch-up burst: with 0.2 s, a shot due at 1.2 but fired at 1.25 puts the next at 1.45
        // or later.
        _lastShootTime = now;
        Shoot().Forget();
    }
}

Task<void> CharacterAttack::Shoot()
{
    CharacterMaster* m = _master.Get();
    const WeaponData* weapon = m ? m->ActiveWeaponData() : nullptr;
    Transform* hand = handTransform.Get();
    AsyncPooler* pooler = _pooler.Get();
    if (!weapon || !hand) co_return;
    // The sound plays even when no bullet can follow, but the muzzle effect is left out when the
    // weapon library is missing, as the pool is then passed as null.
    const Vector3 muzzle = HeroShot::Begin(*weapon, *hand, _soundManager.Get(), _weaponLibrary ? pooler : nullptr);
    if (!pooler || !_weaponLibrary) co_return;

    // The landing callback keeps this handle and checks it, because the bullet may land after the
    // pool is gone.
    const Ref<AsyncPooler> poolerRef(pooler);
    IPoolObject* pooled = co_await pooler->SpawnAsync(_weaponLibrary->bulletReference, muzzle);
    SceneObject* object = pooled ? pooled->sceneObject() : nullptr;
    Bullet* bullet = object ? object->GetComponent<Bullet>() : nullptr;
    if (!bullet) co_return;

    // The victim is whoever is the target now that the bullet is ready, not when the shot began.
    CharacterMaster* victim = _target.Get();
    // Both may have gone during the wait, so the earlier pointers must not be used. The weapon
    // stays the one the shot began with.
    m = _master.Get();
    hand = handTransform.Get();
    if (!victim || !m || !hand) {
        // The bullet has to be handed back here: without a flight its own Update returns at once
        // and would not do it.
        pooled->OnObjectReset();
        co_return;
    }
    HeroShot::Launch(*bullet, *hand, *weapon, *victim, _master, poolerRef);
    // Reached only after a launch, so a cancelled shot shows no shooting clip.
    if (!_attackAnimationName.empty()) m->CallEventAddAnimation(_attackAnimationName, SHOOT_TRACK, false);
}
