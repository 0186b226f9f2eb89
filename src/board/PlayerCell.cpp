#include "board/PlayerCell.h"

bool PlayerCell::Equip(const WeaponData* aWeaponData)
{
    if (!aWeaponData) return false;
    // No hero is spawned beside the board yet.
    return false;
}
