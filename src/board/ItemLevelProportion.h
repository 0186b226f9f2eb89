#pragma once
// Picks a level with weights that favour the lower levels: each level's share of 100 over the sum of levels,
// handed out in reverse order.
#include "board/Caster.h"

class ItemLevelProportion final : public IItemLevelChance, public ICasterInfo {
public:
    // 0 for an empty list.
    int GetLevel(const std::vector<int>& aLevels) const override;
    std::string GetInfo() const override;
    // The weights drawn with, in the order of aLevels.
    static std::vector<int> Weights(const std::vector<int>& aLevels);
};
