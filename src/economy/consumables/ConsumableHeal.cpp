/*
 * Works out the hero's maximum health from its base and its growth per weapon level, and raises
 * the consumable's percentage of it as a heal event on the hero. The cooldown event, the effect
 * and the sound follow only once a unit has been spent.
 */
#include "economy/consumables/ConsumableHeal.h"

#include <algorithm>
#include <cstdint>

#include "battle/CharacterData.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Settings.h"
#include "economy/ConsumableData.h"
#include "economy/consumables/ConsumableMaster.h"
#include "platform/Transform.h"
#include "util/MoneyMath.h"

int ConsumableHeal::HealAmount(int aMaxHealth, int aPercent)
{
    return MoneyMath::Percent(aMaxHealth, aPercent);
}

void ConsumableHeal::Use(ConsumableMaster& aMaster, ConsumableData& aData)
{
    CharacterMaster* hero = Hero();
    // A fallen hero is past healing: the unit is kept.
    if (!hero || !hero->data || hero->IsDead()) return;
    SpendUnit(aData);
    const WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    // Summed in 64 bits so that growth times level cannot wrap before the clamp; without a weapon
    // library the level counts as 0. Base 100 with 20 per level at level 5 gives 200, and a value
    // of 25 then heals 50.
    const std::int64_t maxHealth = std::int64_t{hero->data->baseHealth} +
                                   std::int64_t{hero->data->healthPerLevel} * (weapons ? weapons->LastWeaponLevel() : 0);
    const int clamped = std::max(0, MoneyMath::Clamp(maxHealth));
    hero->CallEventHeal(HealAmount(clamped, aData.value));
    aMaster.CallEventConsumableUsed();
    SpawnEffect(aData, hero->transform().position());
    PlaySound(aData);
}
