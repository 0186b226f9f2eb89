/*
 * Computes a container's charge count from its level in 64 bits, then clamps it.
 */
#include "board/ContainerChargeSimpleIncrease.h"

#include <cstdint>

#include "util/MoneyMath.h"
#include "platform/Text.h"

int ContainerChargeSimpleIncrease::GetChargeCount(int aContainerLevel, int aInitialValue) const
{
    // Wide arithmetic: a content typo must not wrap round.
    const std::int64_t value = aInitialValue + static_cast<std::int64_t>(increaseByLevel) * (static_cast<std::int64_t>(aContainerLevel) - 1);
    return MoneyMath::Clamp(value);
}

std::string ContainerChargeSimpleIncrease::GetInfo() const
{
    return Format("За каждый уровень контейнера прибавляем по {0}", increaseByLevel);
}
