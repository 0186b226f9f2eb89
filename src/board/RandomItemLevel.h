#pragma once
// Picks one of the given levels uniformly.
#include "board/Caster.h"

class RandomItemLevel final : public IItemLevelChance, public ICasterInfo {
public:
    // -1 for an empty list.
    int GetLevel(const std::vector<int>& aLevels) const override;
    std::string GetInfo() const override;
};
