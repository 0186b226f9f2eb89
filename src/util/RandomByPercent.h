#pragma once
// Weighted picks on the process-wide generator (SharedRandom): an entry wins with probability weight / total.
// Weights are relative and need not sum to 100.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class RandomByPercent {
public:
    template <class T>
    static T SelectItem(const std::vector<std::pair<T, int>>& aItems)
    {
        std::int64_t total = 0;
        for (const auto& [item, weight] : aItems) total += Usable(weight);
        std::int64_t r = Draw(total);
        if (r < 0) return T{};
        std::int64_t running = 0;
        for (const auto& [item, weight] : aItems) {
            running += Usable(weight);
            if (running > r) return item;
        }
        return T{};
    }

    // Pairs aItems[i] with aChances[i]; mismatched counts or no items give the default without drawing.
    template <class T>
    static T SelectItem(const std::vector<T>& aItems, const std::vector<int>& aChances)
    {
        return SelectItem(std::span<const T>(aItems), std::span<const int>(aChances));
    }
    template <class T, std::size_t N, std::size_t M>
    static T SelectItem(const std::array<T, N>& aItems, const std::array<int, M>& aChances)
    {
        return SelectItem(std::span<const T>(aItems), std::span<const int>(aChances));
    }
    template <class T>
    static T SelectItem(std::span<const T> aItems, std::span<const int> aChances)
    {
        if (aItems.size() != aChances.size() || aItems.empty()) return T{};
        std::int64_t total = 0;
        for (int weight : aChances) total += Usable(weight);
        std::int64_t r = Draw(total);
        if (r < 0) return T{};
        std::int64_t running = 0;
        for (std::size_t i = 0; i < aItems.size(); ++i) {
            running += Usable(aChances[i]);
            if (running > r) return aItems[i];
        }
        return T{};
    }

private:
    // A negative weight would shift every later entry's band; it counts as never chosen instead.
    static std::int64_t Usable(int aWeight) { return aWeight > 0 ? aWeight : 0; }
    // A number in [0, aTotal), or -1 (without drawing) when the total is 0.
    static std::int64_t Draw(std::int64_t aTotal);
};
