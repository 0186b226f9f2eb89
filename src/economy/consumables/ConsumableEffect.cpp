/*
 * Holds the shared half of a click-driven consumable. The master's click is checked against the
 * owned count and the battle state, then handed to the derived class's Use, which calls back into
 * the helpers here to find its targets, spend the unit, spawn the effect and play the sound. A
 * service that is still absent makes a helper do nothing or return null, so Use has to test what
 * it gets.
 */
#include "economy/consumables/ConsumableEffect.h"

#include "audio/SoundManager.h"
#include "battle/BattleMaster.h"
#include "battle/characters/CharacterMaster.h"
#include "economy/ConsumableData.h"
#include "economy/consumables/ConsumableMaster.h"
#include "platform/SceneObject.h"
#include "pools/AsyncPooler.h"

void ConsumableEffect::DeclareFields(Fields& aFields)
{
    aFields.Injected(_battleMaster).Injected(_pooler).Injected(_soundManager);
}

void ConsumableEffect::Awake()
{
    KeshInject::InjectMono(*this);
    _master = GetComponent<ConsumableMaster>();
}

void ConsumableEffect::OnEnable()
{
    if (ConsumableMaster* master = _master.Get())
        _subEventClick = master->EventClick.Connect(this, &ConsumableEffect::OnClick);
}

void ConsumableEffect::OnDisable()
{
    _subEventClick.Reset();
}

// The panel wakes before the bootstrapper fills the container: ask again when it is needed.
void ConsumableEffect::Resolve()
{
    // One absent service is enough to repeat the whole injection; once all three are set, a call
    // costs three tests.
    if (!_battleMaster || !_pooler || !_soundManager) KeshInject::InjectMono(*this);
}

BattleMaster* ConsumableEffect::Battle()
{
    Resolve();
    return _battleMaster.Get();
}

CharacterMaster* ConsumableEffect::Hero()
{
    BattleMaster* battle = Battle();
    if (!battle || battle->PlayerCharacters().empty()) return nullptr;
    // The first player character counts as the hero. The reference itself can be null even when
    // the list is not empty.
    return battle->PlayerCharacters().front().Get();
}

void ConsumableEffect::OnClick()
{
    ConsumableMaster* master = _master.Get();
    ConsumableData* data = master ? master->consumableData : nullptr;
    BattleMaster* battle = Battle();
    // Between battles the same click opens the shop instead (ConsumableShop).
    if (!data || data->Count() <= 0 || !battle || battle->BattleState() != BattleState::Battle) return;
    Use(*master, *data);
}

// Keeps no lower bound itself: OnClick has already turned away a count of 0 or less, so 1 becomes
// 0.
void ConsumableEffect::SpendUnit(ConsumableData& aData) { aData.SetCount(aData.Count() - 1); }

void ConsumableEffect::SpawnEffect(const ConsumableData& aData, Vector3 aAt)
{
    Resolve();
    if (AsyncPooler* pooler = _pooler.Get(); pooler && !aData.effectReference.guid.empty())
        pooler->Spawn(aData.effectReference, aAt + aData.effectOffset);
}

void ConsumableEffect::PlaySound(const ConsumableData& aData)
{
    Resolve();
    if (SoundManager* sound = _soundManager.Get(); sound && !aData.soundEffectName.empty())
        sound->PlayAudioClip(aData.soundEffectName, 1.0f, false);
}
