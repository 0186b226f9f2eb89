#pragma once
// The hero's square beside the board: dropping an item with a weapon on it equips that weapon on the hero.
// The hero is the character among the cell's parents, else the battle's first player character; while there
// is none (or it is not the player), every item dropped here goes back to its cell.
#include "platform/Component.h"
#include "platform/Ref.h"

class BattleMaster;
class CharacterMaster;
class WeaponData;

class PlayerCell final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;

    CharacterMaster* characterMaster() const;
    // Hands the weapon to the hero; false (nothing happens) without a hero to take it.
    bool Equip(const WeaponData* aWeaponData);

private:
    Ref<CharacterMaster> _characterMaster;
    Inject<BattleMaster> _battleMaster;
};
