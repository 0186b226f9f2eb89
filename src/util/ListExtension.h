#pragma once
// Small list helpers: random element, first, last, pops, clone, the cyclic shuffle and a checked swap. An empty
// list or an index out of range gives the default and changes nothing.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/Random.h"

class ListExtension {
public:
    // Every element can come out.
    template <class T>
    static T GetRandom(const std::vector<T>& aList)
    {
        if (aList.empty()) return T{};
        return aList[RandomIndex(aList.size())];
    }
    template <class T>
    static T PopRandom(std::vector<T>& aList)
    {
        if (aList.empty()) return T{};
        return Pop(aList, static_cast<int>(RandomIndex(aList.size())));
    }

    template <class T>
    static T First(const std::vector<T>& aList)
    {
        return aList.empty() ? T{} : aList.front();
    }
    template <class T>
    static T Last(const std::vector<T>& aList)
    {
        return aList.empty() ? T{} : aList.back();
    }
    template <class T>
    static T PopFirst(std::vector<T>& aList)
    {
        return Pop(aList, 0);
    }
    template <class T>
    static T PopLast(std::vector<T>& aList)
    {
        return Pop(aList, static_cast<int>(aList.size()) - 1);
    }
    // Any list with size(), operator[] and erase(begin() + i).
    template <class L>
    static typename L::value_type Pop(L& aList, int aIndex)
    {
        if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= aList.size()) return typename L::value_type{};
        typename L::value_type item = std::move(aList[static_cast<std::size_t>(aIndex)]);
        aList.erase(aList.begin() + aIndex);
        return item;
    }

    template <class T>
    static std::vector<T> Clone(const std::vector<T>& aList)
    {
        return aList;
    }

    // Cyclic (Sattolo): every element leaves its place and the result is one cycle through all positions.
    template <class T>
    static void Shuffle(std::vector<T>& aList)
    {
        for (int k = static_cast<int>(aList.size()) - 1; k >= 1; --k) {
            const int j = Random::Range(0, k);
            std::swap(aList[static_cast<std::size_t>(j)], aList[static_cast<std::size_t>(k)]);
        }
    }

    template <class T>
    static void Swap(std::vector<T>& aList, int aIndexA, int aIndexB)
    {
        const int count = static_cast<int>(aList.size());
        if (aIndexA == aIndexB || aIndexA < 0 || aIndexB < 0 || aIndexA >= count || aIndexB >= count) return;
        std::swap(aList[static_cast<std::size_t>(aIndexA)], aList[static_cast<std::size_t>(aIndexB)]);
    }

private:
    static std::size_t RandomIndex(std::size_t aCount)
    {
        return static_cast<std::size_t>(Random::Range(0, static_cast<int>(aCount)));
    }
};
