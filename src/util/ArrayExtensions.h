#pragma once
// Appending to an array without touching it (the item chains' purchase counters grow this way).
#include <utility>
#include <vector>

class ArrayExtensions {
public:
    // A new array: the elements of aArray, then aElement; aArray is left as it is.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& aArray, T aElement)
    {
        std::vector<T> out;
        out.reserve(aArray.size() + 1);
        out.insert(out.end(), aArray.begin(), aArray.end());
        out.push_back(std::move(aElement));
        return out;
    }
};
