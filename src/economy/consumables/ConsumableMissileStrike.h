#pragma once
// The missile strike: `value` damage to every enemy alive when it is fired, each under a falling fireball.
#include "economy/consumables/ConsumableEffect.h"

class ConsumableMissileStrike final : public ConsumableEffect {
protected:
    void Use(ConsumableMaster& aMaster, ConsumableData& aData) override;
};
