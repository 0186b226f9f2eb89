#pragma once
// Picks a spawn chain uniformly.
#include "board/Caster.h"

class RandomChain final : public IChainChance, public ICasterInfo {
public:
    // Null for an empty list.
    ItemChain* GetChain(const std::vector<ItemChain*>& aChains) const override;
    std::string GetInfo() const override;
};
