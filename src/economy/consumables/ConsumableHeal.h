#pragma once
// The heal: gives the hero back `value` percent of its maximum health.
#include "economy/consumables/ConsumableEffect.h"

class ConsumableHeal final : public ConsumableEffect {
public:
    // value percent of aMaxHealth, to the nearest whole point with halves to even.
    static int HealAmount(int aMaxHealth, int aPercent);

protected:
    void Use(ConsumableMaster& aMaster, ConsumableData& aData) override;
};
