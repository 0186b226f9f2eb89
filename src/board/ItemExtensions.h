#pragma once
// Equality of two board items: both have a chain, the same chain id and the same level. Their state does
// not matter (a frozen or locked item still equals an active one).
#include "board/ItemLink.h"

class ItemExtensions {
public:
    static bool Compare(const ItemLink& aA, const ItemLink& aB);
};
