/*
 * Compares chains by id, not by address; two links without chains are unequal.
 */
#include "board/ItemExtensions.h"

#include "board/ItemChain.h"

bool ItemExtensions::Compare(const ItemLink& aA, const ItemLink& aB)
{
    return aA.chain && aB.chain && aA.chain->id == aB.chain->id && aA.level == aB.level;
}
