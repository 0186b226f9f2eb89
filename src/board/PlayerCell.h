#pragma once
// The hero's square beside the board: dropping an item with a weapon on it equips that weapon. Until the
// battle side puts a hero here it equips nothing, and every item dropped on it goes back to its cell.
#include "platform/Component.h"

class WeaponData;

class PlayerCell final : public Component {
public:
    // Hands the weapon to the hero; false (nothing happens) while there is no hero to take it.
    bool Equip(const WeaponData* aWeaponData);
};
