#pragma once
// Picks a spawn chain by weight: chain i with weight chances[i].
#include "board/Caster.h"

class ChainByPercent final : public IChainChance, public ICasterInfo {
public:
    void DeclareFields(Fields& aFields) override { aFields.Authored("chances", chances, FieldRange::Percent()); }
    // Null when the counts differ.
    ItemChain* GetChain(const std::vector<ItemChain*>& aChains) const override;
    std::string GetInfo() const override;

    std::vector<int> chances;
};
