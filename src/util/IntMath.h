#pragma once
// 32-bit sums that stop at the limits instead of wrapping, for money, prices and counters.
#include <cstdint>
#include <limits>

class IntMath {
public:
    static constexpr int AddSaturated(int aA, int aB)
    {
        const std::int64_t sum = static_cast<std::int64_t>(aA) + aB;
        if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(sum);
    }
};
