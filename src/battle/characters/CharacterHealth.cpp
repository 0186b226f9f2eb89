/*
 * Holds a character's current and maximum health and changes them in answer to hub events. The
 * level event sets the starting values, from the level itself for enemies but from the best opened
 * weapon for the hero; damage and healing then move the current value within them. Reaching 0
 * raises the death through the hub, which calls back into OnDie here. The bar is refreshed after
 * each change, but only while it is visible.
 */
#include "battle/characters/CharacterHealth.h"

#include <algorithm>
#include <cstdint>

#include "audio/SoundManager.h"
#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "platform/MathFields.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "pools/AsyncPooler.h"
#include "util/MoneyMath.h"

void CharacterHealth::DeclareFields(Fields& aFields)
{
    aFields.Authored("healEffectOffset", healEffectOffset)
        .Authored("progressBar", progressBar)
        .Injected(_battleMaster)
        .Injected(_soundManager)
        .Injected(_pooler)
        .RunTime("_health", _health)
        .RunTime("_maxHealth", _maxHealth);
}

void CharacterHealth::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<CharacterMaster>();
    _weaponLibrary = Settings::GetReference<WeaponLibrary>();
}

void CharacterHealth::OnEnable()
{
    ShowBar(true);
    if (CharacterMaster* m = _master.Get()) {
        _subEventSetLevel = m->EventSetLevel.Connect(this, &CharacterHealth::OnSetLevel);
        _subEventDamage = m->EventDamage.Connect(this, &CharacterHealth::OnDamage);
        _subEventHeal = m->EventHeal.Connect(this, &CharacterHealth::OnHeal);
        _subEventDie = m->EventDie.Connect(this, &CharacterHealth::OnDie);
        _subEventResurrect = m->EventResurrect.Connect(this, &CharacterHealth::OnResurrect);
    }
    if (_weaponLibrary)
        _subEventWeaponOpened = _weaponLibrary->EventWeaponOpened.Connect(this, &CharacterHealth::OnWeaponOpened);
    if (BattleMaster* b = _battleMaster.Get())
        _subEventStageCompleted = b->EventStageCompleted.Connect(this, &CharacterHealth::OnStageCompleted);
}

void CharacterHealth::OnDisable()
{
    _subEventSetLevel.Reset();
    _subEventDamage.Reset();
    _subEventHeal.Reset();
    _subEventDie.Reset();
    _subEventResurrect.Reset();
    _subEventWeaponOpened.Reset();
    _subEventStageCompleted.Reset();
}

bool CharacterHealth::IsPlayer() const
{
    const CharacterMaster* m = _master.Get();
    return m && m->data && m->data->isPlayer;
}

void CharacterHealth::OnSetLevel(int aLevel)
{
    if (IsPlayer()) {
        // The hero's level argument is ignored. On the first call both values are still 0, which
        // counts as full health, so the hero starts filled up.
        RecomputeHeroMaximum();
    } else if (const CharacterMaster* m = _master.Get(); m && m->data) {
        _health = _maxHealth = m->data->GetHealth(aLevel);
    }
    UpdateBar();
}

// Example: base 100 and 20 per level at weapon level 3 give 100 + 20 * 3 = 160. A hero at 100 of
// 100 goes to 160 of 160, one at 60 of 100 goes to 60 of 160. The sum is done in 64 bits so that
// large tuning values can't overflow before the clamp.
void CharacterHealth::RecomputeHeroMaximum()
{
    if (!IsPlayer()) return;
    const CharacterData& data = *_master->data;
    const int lastWeaponLevel = _weaponLibrary ? _weaponLibrary->LastWeaponLevel() : 0;
    const int newMaximum = MoneyMath::Clamp(std::int64_t{data.baseHealth} + std::int64_t{data.healthPerLevel} * lastWeaponLevel);
    // A hero at full health stays full; a wounded one keeps its wounds.
    if (_health == _maxHealth) _health = newMaximum;
    // Must come after the comparison above, which needs the old maximum.
    _maxHealth = newMaximum;
}

void CharacterHealth::OnDamage(int aValue)
{
    CharacterMaster* m = _master.Get();
    if (!m) return;
    if (SoundManager* sound = _soundManager.Get(); sound && m->data) sound->PlayAudioClip(m->data->hitSound, 1, false);
    _health = MoneyMath::Clamp(std::int64_t{_health} - aValue);
    if (_health <= 0) {
        // Set before the death is raised, so listeners that read Health() see 0 and not a negative
        // number. A later hit on the same body comes through here again; listeners tell it apart
        // by IsDead().
        _health = 0;
        m->CallEventDie();
        ShowBar(false);
    }
    UpdateBar();
}

void CharacterHealth::OnHeal(int aValue)
{
    // Healing past the maximum is cut off: 90 of 100 healed by 30 ends at 100. The effect below
    // appears even if nothing was gained.
    _health = std::min(_maxHealth, MoneyMath::Clamp(std::int64_t{_health} + aValue));
    CharacterMaster* m = _master.Get();
    if (AsyncPooler* pooler = _pooler.Get(); pooler && m && m->data) {
        const Transform* at = m->model ? m->model.Get() : &transform();
        pooler->Spawn(m->data->healEffectReference, at->position() + healEffectOffset);
    }
    UpdateBar();
}

void CharacterHealth::OnDie() { ShowBar(false); }

void CharacterHealth::OnResurrect()
{
    // Zeroing both makes them equal, so RecomputeHeroMaximum treats the hero as full and refills
    // it. With only _health at 0 the hero would come back with none.
    _health = _maxHealth = 0;
    RecomputeHeroMaximum();
    if (CharacterMaster* m = _master.Get()) {
        m->CallEventPlayAnimation("idle", true);
        m->CallEventStartAttack();
    }
    ShowBar(true);
    // The bar was hidden while dead, so it missed the refill.
    UpdateBar();
}

void CharacterHealth::OnWeaponOpened()
{
    RecomputeHeroMaximum();
    UpdateBar();
}

void CharacterHealth::OnStageCompleted()
{
    _health = _maxHealth;
    UpdateBar();
}

void CharacterHealth::UpdateBar()
{
    Image* bar = progressBar.Get();
    // A hidden bar is skipped and keeps its old fill, so code that shows it again has to call
    // ShowBar before UpdateBar.
    if (!bar || !bar->gameObject().activeInHierarchy()) return;
    bar->fillAmount = _maxHealth > 0 ? static_cast<float>(_health) / static_cast<float>(_maxHealth) : 0.0f;
}

void CharacterHealth::ShowBar(bool aVisible)
{
    Image* bar = progressBar.Get();
    if (!bar) return;
    if (SceneObject* whole = bar->gameObject().parent()) whole->SetActive(aVisible);
}
