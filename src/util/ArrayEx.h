/*
 * Gives arrays the same calls as lists by passing most of them on to ListExtension, whose rules
 * for empty arrays, indices and randomness therefore apply here too. Clone, Contains, Add and
 * RemoveAt do their own work. The class holds no state, and the calls that change an array do so
 * in place.
 */
#pragma once
// The list helpers for the game's arrays (held as vectors), plus identity search, append and removal.
#include <cstddef>
#include <utility>
#include <vector>

#include "util/ListExtension.h"

class ArrayEx {
public:
    template <class T>
    static T GetRandom(const std::vector<T>& aSource)
    {
        // The element comes back by value, as in the other getters, so assigning to the result
        // does not change the array.
        return ListExtension::GetRandom(aSource);
    }
    template <class T>
    static T PopRandom(std::vector<T>& aSource)
    {
        return ListExtension::PopRandom(aSource);
    }
    template <class T>
    static T First(const std::vector<T>& aSource)
    {
        return ListExtension::First(aSource);
    }
    template <class T>
    static T Last(const std::vector<T>& aSource)
    {
        return ListExtension::Last(aSource);
    }
    template <class T>
    static T PopFirst(std::vector<T>& aSource)
    {
        return ListExtension::PopFirst(aSource);
    }
    template <class T>
    static T PopLast(std::vector<T>& aSource)
    {
        return ListExtension::PopLast(aSource);
    }
    template <class T>
    static T Pop(std::vector<T>& aSource, int aIndex)
    {
        return ListExtension::Pop(aSource, aIndex);
    }
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& aSource)
    {
        // Copies element by element: an array of pointers gives a second array that points to the
        // same objects.
        return aSource;
    }
    template <class T>
    static void Shuffle(std::vector<T>& aSource)
    {
        ListExtension::Shuffle(aSource);
    }
    template <class T>
    static void Swap(std::vector<T>& aSource, int aIndexA, int aIndexB)
    {
        ListExtension::Swap(aSource, aIndexA, aIndexB);
    }

    // The very same object: arrays of objects hold pointers, so this compares addresses.
    template <class T>
    static bool Contains(const std::vector<T*>& aSource, const T* aValue)
    {
        for (const T* item : aSource)
            if (item == aValue) return true;
        return false;
    }
    // aValue is a separate object before the array grows, so an element of the same array can be
    // passed even when push_back moves the storage.
    template <class T>
    static void Add(std::vector<T>& aSource, T aValue)
    {
        aSource.push_back(std::move(aValue));
    }
    // An index outside the array changes nothing.
    template <class T>
    static void RemoveAt(std::vector<T>& aSource, int aDelIndex)
    {
        if (aDelIndex < 0 || static_cast<std::size_t>(aDelIndex) >= aSource.size()) return;
        // Later elements move down one and keep their order: removing index 1 of {a, b, c} leaves
        // {a, c}. A loop that counts up must not advance after a removal, or it skips an element.
        aSource.erase(aSource.begin() + aDelIndex);
    }
};
