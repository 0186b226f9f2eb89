/*
 * Sums and products are formed in 64 bits, where two ints cannot overflow, and then saturated; the
 * scalings go through float, which holds whole amounts exactly only up to 16777216.
 */
#include "util/MoneyMath.h"

#include "platform/Mathf.h"
#include "platform/SaturatedInt.h"

int MoneyMath::Clamp(std::int64_t aValue) { return SaturateToInt(aValue); }

int MoneyMath::Add(int aA, int aB) { return Clamp(static_cast<std::int64_t>(aA) + aB); }

int MoneyMath::Multiply(int aAmount, int aFactor) { return Clamp(static_cast<std::int64_t>(aAmount) * aFactor); }

int MoneyMath::Scale(int aAmount, float aFactor) { return Mathf::RoundToInt(static_cast<float>(aAmount) * aFactor); }

int MoneyMath::Percent(int aAmount, int aPercent)
{
    return Mathf::RoundToInt(static_cast<float>(aAmount) * static_cast<float>(aPercent) / 100.0f);
}
