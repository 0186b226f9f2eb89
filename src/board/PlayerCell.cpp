#include "board/PlayerCell.h"

#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

void PlayerCell::Awake() { _characterMaster = GetComponentInParent<CharacterMaster>(true); }

CharacterMaster* PlayerCell::characterMaster() const
{
    if (CharacterMaster* own = _characterMaster.Get()) return own;
    // Beside the board the hero is not a parent: it stands in the battle.
    const Scene* scene = gameObject().scene();
    BattleMaster* battle = scene ? scene->FindObjectOfType<BattleMaster>() : nullptr;
    if (!battle || battle->PlayerCharacters().empty()) return nullptr;
    return battle->PlayerCharacters().front().Get();
}

bool PlayerCell::Equip(const WeaponData* aWeaponData)
{
    CharacterMaster* hero = characterMaster();
    if (!aWeaponData || !hero || !hero->data || !hero->data->isPlayer) return false;
    hero->CallEventChangeWeapon(aWeaponData);
    return true;
}
