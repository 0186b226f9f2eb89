#pragma once
// Wide integers brought into 32 bits by stopping at the limits instead of wrapping: the one rule for counts,
// prices and stored values. The game's money arithmetic (util/MoneyMath) is built on it.
#include <cstdint>
#include <limits>

constexpr int SaturateToInt(std::int64_t aValue)
{
    if (aValue > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (aValue < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(aValue);
}
