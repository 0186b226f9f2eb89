/*
 * Does nothing until openAllWeapons is switched on, then opens just the weapons that still count
 * as new.
 */
#include "cheats/WeaponCheat.h"

#include "battle/WeaponLibrary.h"
#include "core/Settings.h"

void WeaponCheat::Execute()
{
    if (!openAllWeapons) return;
    WeaponLibrary* library = Settings::GetReference<WeaponLibrary>();
    if (!library) return;
    for (WeaponData* weapon : library->weapons)
        if (library->IsNewWeapon(weapon)) library->OpenWeapon(weapon);
}
