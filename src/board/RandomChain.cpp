/*
 * Leaves the choice of a chain to CommonExtensions::GetRandom and keeps no state between calls.
 */
#include "board/RandomChain.h"

#include "util/CommonExtensions.h"

ItemChain* RandomChain::GetChain(const std::vector<ItemChain*>& aChains) const
{
    return CommonExtensions::GetRandom(aChains);
}

std::string RandomChain::GetInfo() const { return "Вернет рандомную цепочку из списка"; }
