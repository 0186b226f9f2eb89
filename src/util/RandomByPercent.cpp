#include "util/RandomByPercent.h"

#include <climits>
#include <cmath>

#include "platform/Random.h"

std::int64_t RandomByPercent::Draw(std::int64_t aTotal)
{
    if (aTotal <= 0) return -1;
    if (aTotal <= INT_MAX) return SharedRandom::Next(0, static_cast<int>(aTotal));
    // Many large weights can sum past 32 bits; a double's 53 bits still cover the whole band.
    const auto r = static_cast<std::int64_t>(std::floor(SharedRandom::NextDouble() * static_cast<double>(aTotal)));
    return r < aTotal ? r : aTotal - 1;
}
