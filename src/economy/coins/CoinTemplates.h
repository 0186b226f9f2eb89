#pragma once
// The pooled coin objects of the battle: the reward burst, the sparkle where coins reach the counter and
// the flash of an opened chest.
#include <memory>

class SceneObject;

class CoinTemplates {
public:
    static constexpr const char* REWARD_COINS_PATH = "Battle/RewardCoins";
    static constexpr const char* REWARD_COINS_GUID = "d277ae1e768b68edf1b566c1d8c74bd0";
    static constexpr const char* COINS_EFFECT_PATH = "FX/CoinsEffect";
    static constexpr const char* COINS_EFFECT_GUID = "3967fa63dace9221c02b102057e6d94a";
    static constexpr const char* CHEST_OPEN_EFFECT_PATH = "FX/ChestOpenEffect";
    static constexpr const char* CHEST_OPEN_EFFECT_GUID = "baf175446fcd27f9d39a73c6b972165e";
    static constexpr const char* COIN_SPRITE = "battle/coin";
    static constexpr float COIN_SIZE = 72;
    // Above the control panel and the board, so the flight stays visible all the way to the counter, but
    // under the dialogs: the idle enemies' pay must not rain across an open shop or arsenal.
    static constexpr int REWARD_SORTING_ORDER = 40;

    static void Register();
    static std::unique_ptr<SceneObject> BuildRewardCoins();
    static std::unique_ptr<SceneObject> BuildCoinsEffect();
    static std::unique_ptr<SceneObject> BuildChestOpenEffect();
};
