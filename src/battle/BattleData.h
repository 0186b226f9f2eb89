#pragma once
// The whole battle's content: the hero's template, the coin reward objects, the stages in play order and the
// scenery pictures.
#include <string>
#include <vector>

#include "battle/StageData.h"
#include "platform/DataAsset.h"
#include "platform/Resources.h"

class BattleData : public DataAsset {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Required("playerReference", playerReference)
            .Required("rewardCoinReference", rewardCoinReference)
            .Required("coinsEffectReference", coinsEffectReference)
            .Authored("edgeOffset", edgeOffset)
            .Authored("roomMoveDistance", roomMoveDistance)
            .Required("defaultRoomIcon", defaultRoomIcon)
            .Required("stageData", stageData)
            .Required("backgrounds", backgrounds);
    }

    int StageCount() const { return static_cast<int>(stageData.size()); }
    // Stage numbers count from 1; null outside 1…StageCount().
    const StageData* GetStage(int aStage) const
    {
        return aStage >= 1 && aStage <= StageCount() ? stageData[static_cast<std::size_t>(aStage - 1)] : nullptr;
    }

    AssetReference playerReference;
    AssetReference rewardCoinReference;
    AssetReference coinsEffectReference;
    float edgeOffset = 200;       // world units from the left screen edge to the hero's spawn point
    float roomMoveDistance = 1;   // world units the scenery scrolls from one room to the next
    std::string defaultRoomIcon;  // sprite path under content/sprites
    std::vector<StageData*> stageData;
    std::vector<AssetReference> backgrounds;
};
