/*
 * Computes a container's cooldown from its level in 64 bits, then clamps it.
 */
#include "board/ContainerCooldownSimpleDecrease.h"

#include <cstdint>

#include "util/MoneyMath.h"
#include "platform/Text.h"

int ContainerCooldownSimpleDecrease::GetCooldown(int aContainerLevel, int aInitialValue) const
{
    // Wide arithmetic: a content typo must not wrap round.
    const std::int64_t value = aInitialValue - static_cast<std::int64_t>(decreaseByLevel) * (static_cast<std::int64_t>(aContainerLevel) - 1);
    return MoneyMath::Clamp(value);
}

std::string ContainerCooldownSimpleDecrease::GetInfo() const
{
    return Format("За каждый уровень контейнера отнимаем по {0}", decreaseByLevel);
}
