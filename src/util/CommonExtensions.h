#pragma once
// Uniform picks and shuffles on the engine generator, range draws, and swipe-direction helpers.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/Random.h"
#include "platform/Vector2.h"
#include "platform/Vector2Int.h"

enum class SwipeDirection { None = 0, All = 1, Left = 2, Right = 3, Up = 4, Down = 5 };

class CommonExtensions {
public:
    // Every element can come out; an empty list gives the default.
    template <class T>
    static T GetRandom(const std::vector<T>& aItems)
    {
        if (aItems.empty()) return T{};
        return aItems[static_cast<std::size_t>(Random::Range(0, static_cast<int>(aItems.size())))];
    }
    // Between aRange.x and aRange.y, both included.
    static float GetRandom(Vector2 aRange) { return Random::Range(aRange.x, aRange.y); }
    // From aRange.x to aRange.y, both included.
    static int GetRandom(Vector2Int aRange);

    // Uniform (Fisher–Yates), in place.
    template <class T>
    static void Shuffle(std::vector<T>& aItems)
    {
        const int n = static_cast<int>(aItems.size());
        for (int i = 0; i + 1 < n; ++i) {
            const int j = Random::Range(i, n);
            std::swap(aItems[static_cast<std::size_t>(i)], aItems[static_cast<std::size_t>(j)]);
        }
    }
    // Uniform, on a copy; the source is left as it is.
    template <class T>
    static std::vector<T> ShuffledCopy(const std::vector<T>& aSource)
    {
        std::vector<T> copy = aSource;
        Shuffle(copy);
        return copy;
    }

    // The band tests use exclusive bounds and run up, down, left, right, in that order.
    static SwipeDirection GetSwipeDirection(Vector2 aCurrentSwipe, float aSwipeOffset);
    static Vector2 GetVector(SwipeDirection aSwipeDirection);
};
