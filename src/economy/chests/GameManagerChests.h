#pragma once
// Keeps the saved chest count that enemies' drops raise, and opens one chest per press of the control
// panel's chest button: a coin burst worth the current stage's chest reward, then a cooldown. The reward is
// saved as owed when the chest opens and paid off coin by coin, so a game killed while the coins fly pays
// the rest on its next start.
#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Resources.h"

class AsyncPooler;
class BattleMaster;
class Game;
class GameControlPanelController;
class GameManager;
class GameSettings;
class IntVariable;
class SoundManager;

class GameManagerChests final : public Component {
public:
    static constexpr int COINS_MIN = 5;
    static constexpr int COINS_MAX_EXCLUSIVE = 8;

    IntVariable* chestsCount = nullptr;
    // The part of opened chests' rewards that no coin has paid yet. Optional: without it nothing is owed.
    IntVariable* rewardOwed = nullptr;
    AssetReference chestOpenEffectReference;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    int Count() const;
    void OpenChest();

private:
    void OnAddChest();
    void ShowCount();
    void PayChestReward(int aDrawnCoins, int aShare);
    void PayCoin(int aShare);
    void PayOwed();
    GameControlPanelController* Panel() const;

    Ref<GameManager> _gameManager;
    const GameSettings* _gameSettings = nullptr;
    Inject<Game> _game;
    Inject<AsyncPooler> _pooler;
    Inject<SoundManager> _soundManager;
    Inject<BattleMaster> _battleMaster;
    // Each drops its connection with this component.
    Subscription _subEventAddChest;
    Subscription _subOnChestClick;
};
