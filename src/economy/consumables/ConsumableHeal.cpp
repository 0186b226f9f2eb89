#include "economy/consumables/ConsumableHeal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/CharacterData.h"
#include "battle/WeaponLibrary.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Settings.h"
#include "economy/ConsumableData.h"
#include "economy/consumables/ConsumableMaster.h"
#include "platform/Transform.h"

int ConsumableHeal::HealAmount(int aMaxHealth, int aPercent)
{
    // Rounded in the float the amount is computed in; nearbyint rounds halves to even.
    const double amount = std::nearbyint(static_cast<double>(static_cast<float>(aMaxHealth) * static_cast<float>(aPercent) / 100.0f));
    return static_cast<int>(std::clamp(amount, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

void ConsumableHeal::Use(ConsumableMaster& aMaster, ConsumableData& aData)
{
    CharacterMaster* hero = Hero();
    // A fallen hero is past healing: the unit is kept.
    if (!hero || !hero->data || hero->IsDead()) return;
    SpendUnit(aData);
    const WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    const std::int64_t maxHealth = std::int64_t{hero->data->baseHealth} +
                                   std::int64_t{hero->data->healthPerLevel} * (weapons ? weapons->LastWeaponLevel() : 0);
    const int clamped = static_cast<int>(std::clamp<std::int64_t>(maxHealth, 0, std::numeric_limits<int>::max()));
    hero->CallEventHeal(HealAmount(clamped, aData.value));
    aMaster.CallEventConsumableUsed();
    SpawnEffect(aData, hero->transform().position());
    PlaySound(aData);
}
