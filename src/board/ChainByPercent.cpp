/*
 * Leaves the weighted draw to RandomByPercent, which gets the chains and chances as two parallel
 * lists.
 */
#include "board/ChainByPercent.h"

#include "util/RandomByPercent.h"

ItemChain* ChainByPercent::GetChain(const std::vector<ItemChain*>& aChains) const
{
    return RandomByPercent::SelectItem(aChains, chances);
}

std::string ChainByPercent::GetInfo() const
{
    return "Вернет рандомную цепочку из списка в соответствии с заданным шансом";
}
