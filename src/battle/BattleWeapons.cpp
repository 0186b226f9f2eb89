#include "battle/BattleWeapons.h"

#include "battle/WeaponLibrary.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/MergeBoard.h"
#include "core/Settings.h"
#include "services/StatsWrapper.h"

void BattleWeapons::OnEnable() { Subscribe(); }

void BattleWeapons::Start() { Subscribe(); }

void BattleWeapons::Subscribe()
{
    if (_subscribed) return;
    _mergeBoard = MergeBoard::Instance();
    if (MergeBoard* board = _mergeBoard.Get()) {
        board->EventItemMerged.Add(this, &BattleWeapons::OnItemMerged);
        _subscribed = true;
    }
}

void BattleWeapons::OnDisable()
{
    if (MergeBoard* board = _mergeBoard.Get(); board && _subscribed) board->EventItemMerged.Remove(this, &BattleWeapons::OnItemMerged);
    _subscribed = false;
}

void BattleWeapons::OnItemMerged(Cell& aCell)
{
    WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    const Item* item = aCell.item();
    const ItemData* data = item ? item->itemData() : nullptr;
    if (!weapons || !data || !weapons->IsNewWeapon(data->weaponData)) return;
    weapons->OpenWeapon(data->weaponData);
    // The hero equips it once the battle spawns one (its change-weapon event).
    StatsWrapper::Track(TrackId::weapon_open, "Weapon", weapons->LastWeaponLevel());
}
