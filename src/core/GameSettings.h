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
            .Authored("energyMaxValue", energyMaxValue, FieldRange::AtLeast(0))
            .Authored("energyCooldown", energyCooldown, FieldRange::AtLeast(0))
            .Authored("helpHighlightInterval", helpHighlightInterval, FieldRange::AtLeast(0))
            .Authored("maxChargeCountRatio", maxChargeCountRatio, FieldRange::AtLeast(0))
            .Authored("stateAfterUnlock", stateAfterUnlock)
            .Authored("spawnLevelOffset", spawnLevelOffset, FieldRange::AtLeast(0))
            .Authored("mpsInterval", mpsInterval, FieldRange::AtLeast(1))
            .Authored("mpsMoneyValue", mpsMoneyValue, FieldRange::AtLeast(0))
            .Authored("itemSellPricePercent", itemSellPricePercent, FieldRange::Percent())
            .Authored("chestCooldown", chestCooldown, FieldRange::AtLeast(0))
            .Required("firstChainId", firstChainId)
            .Required("buySoundName", buySoundName)
            .Required("chestSoundName", chestSoundName)
            .Authored("enemyLevelIncreaseByStage", enemyLevelIncreaseByStage, FieldRange::AtLeast(0));
    }
    // The first chain (the weapons the game hands out and sells) exists and has levels.
    void Validate(ContentCheck& aCheck) const override;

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
