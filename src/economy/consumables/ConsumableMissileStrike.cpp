/*
 * Deals the consumable's value as damage to each enemy in a snapshot of the battle's list and
 * spawns one effect per enemy hit. The sound plays once per strike, and the unit is spent even
 * when the list is empty.
 */
#include "economy/consumables/ConsumableMissileStrike.h"

#include <vector>

#include "battle/BattleMaster.h"
#include "battle/characters/CharacterMaster.h"
#include "economy/ConsumableData.h"
#include "economy/consumables/ConsumableMaster.h"
#include "platform/Transform.h"

void ConsumableMissileStrike::Use(ConsumableMaster& aMaster, ConsumableData& aData)
{
    BattleMaster* battle = Battle();
    if (!battle) return;
    SpendUnit(aData);
    // A copy: enemies that die from the blast leave the live list while it is walked.
    const std::vector<Ref<CharacterMaster>> targets = battle->Enemies();
    for (const Ref<CharacterMaster>& target : targets) {
        CharacterMaster* enemy = target.Get();
        if (!enemy) continue;
        // Read before the damage event, which may kill the enemy; the effect still needs the spot
        // where it stood.
        const Vector3 at = enemy->transform().position();
        enemy->CallEventDamage(aData.value);
        SpawnEffect(aData, at);
    }
    PlaySound(aData);
    aMaster.CallEventConsumableUsed();
}
