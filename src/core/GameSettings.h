#pragma once
// The game's tuning values that the board, economy and battle read: swap rule, theme, unlocking, idle
// income, selling, chests, the first item and the enemy level growth past the last stage.
#include <string>

#include "board/ItemState.h"
#include "board/SwapType.h"
#include "board/VisualTheme.h"
#include "platform/DataAsset.h"

class GameSettings : public DataAsset {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("swapType", swapType)
            .Authored("activeVisualTheme", activeVisualTheme)
            .Authored("energyMaxValue", energyMaxValue)
            .Authored("energyCooldown", energyCooldown)
            .Authored("helpHighlightInterval", helpHighlightInterval)
            .Authored("maxChargeCountRatio", maxChargeCountRatio)
            .Authored("stateAfterUnlock", stateAfterUnlock)
            .Authored("spawnLevelOffset", spawnLevelOffset)
            .Authored("mpsInterval", mpsInterval)
            .Authored("mpsMoneyValue", mpsMoneyValue)
            .Authored("itemSellPricePercent", itemSellPricePercent)
            .Authored("chestCooldown", chestCooldown)
            .Required("firstChainId", firstChainId)
            .Required("buySoundName", buySoundName)
            .Required("chestSoundName", chestSoundName)
            .Authored("enemyLevelIncreaseByStage", enemyLevelIncreaseByStage);
    }

    SwapType swapType = SwapType::Direct;
    VisualTheme* activeVisualTheme = nullptr;
    int energyMaxValue = 0;
    float energyCooldown = 20;
    float helpHighlightInterval = 20;  // seconds
    int maxChargeCountRatio = 3;
    ItemState stateAfterUnlock = ItemState::Frozen;
    int spawnLevelOffset = 1;
    int mpsInterval = 10;  // seconds
    int mpsMoneyValue = 5;
    int itemSellPricePercent = 50;
    float chestCooldown = 2;  // seconds
    std::string firstChainId;
    std::string buySoundName;
    std::string chestSoundName;
    int enemyLevelIncreaseByStage = 0;
};
