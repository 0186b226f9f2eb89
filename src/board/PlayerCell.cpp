/*
 * Finds the hero for this cell and passes a weapon on to it. Awake keeps a character found among
 * the parents; otherwise the battle is asked afresh on each call, so a hero that joins later is
 * still found.
 */
#include "board/PlayerCell.h"

#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/KeshInject.h"
#include "platform/SceneObject.h"

void PlayerCell::DeclareFields(Fields& aFields) { aFields.Injected(_battleMaster); }

void PlayerCell::Awake()
{
    KeshInject::InjectMono(*this);
    _characterMaster = GetComponentInParent<CharacterMaster>(true);
}

CharacterMaster* PlayerCell::characterMaster() const
{
    if (CharacterMaster* own = _characterMaster.Get()) return own;
    // Beside the board the hero is not a parent: it stands in the battle.
    BattleMaster* battle = _battleMaster.Get();
    // front() needs a non-empty list, so the emptiness test has to come first.
    if (!battle || battle->PlayerCharacters().empty()) return nullptr;
    return battle->PlayerCharacters().front().Get();
}

bool PlayerCell::Equip(const WeaponData* aWeaponData)
{
    CharacterMaster* hero = characterMaster();
    // A character without data is refused like one that is not the player, and no weapon event is
    // raised.
    if (!aWeaponData || !hero || !hero->data || !hero->data->isPlayer) return false;
    hero->CallEventChangeWeapon(aWeaponData);
    return true;
}
