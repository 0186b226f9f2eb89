/*
 * Listens for merges on the board and hands a newly reached weapon to the hero. The connection is
 * tried in OnEnable and again in Start, with _subscribed keeping the second try from connecting
 * twice. A merge that brings no new weapon ends early, without an event or a report.
 */
#include "battle/BattleWeapons.h"

#include "battle/BattleMaster.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/MergeBoard.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "services/StatsWrapper.h"

void BattleWeapons::DeclareFields(Fields& aFields) { aFields.Injected(_mergeBoard); }

void BattleWeapons::OnEnable() { Subscribe(); }

void BattleWeapons::Start() { Subscribe(); }

void BattleWeapons::Subscribe()
{
    if (_subscribed) return;
    if (!_mergeBoard) KeshInject::InjectMono(*this);
    if (MergeBoard* board = _mergeBoard.Get()) {
        _subEventItemMerged = board->EventItemMerged.Connect(this, &BattleWeapons::OnItemMerged);
        _subscribed = true;
    }
}

void BattleWeapons::OnDisable()
{
    if (MergeBoard* board = _mergeBoard.Get(); board && _subscribed) _subEventItemMerged.Reset();
    // Cleared so that the next OnEnable connects again.
    _subscribed = false;
}

void BattleWeapons::OnItemMerged(Cell& aCell)
{
    WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    const Item* item = aCell.item();
    const ItemData* data = item ? item->itemData() : nullptr;
    if (!weapons || !data || !weapons->IsNewWeapon(data->weaponData)) return;
    weapons->OpenWeapon(data->weaponData);
    // The weapon is opened and reported even when there is no hero to equip it.
    if (const BattleMaster* master = GetComponent<BattleMaster>(); master && !master->PlayerCharacters().empty())
        if (CharacterMaster* hero = master->PlayerCharacters().front().Get()) hero->CallEventChangeWeapon(data->weaponData);
    // Read after OpenWeapon, so the report can reflect the weapon just opened.
    StatsWrapper::Track(TrackId::weapon_open, "Weapon", weapons->LastWeaponLevel());
}
