#pragma once
// Keeps the saved chest count that enemies' drops raise, and opens one chest per press of the control
// panel's chest button: a coin burst worth the current stage's chest reward, then a cooldown.
#include "core/KeshInject.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Task.h"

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
    AssetReference chestOpenEffectReference;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int Count() const;
    void OpenChest();

private:
    void OnAddChest();
    void ShowCount();
    Task<void> PayChestReward();
    GameControlPanelController* Panel() const;

    Ref<GameManager> _gameManager;
    const GameSettings* _gameSettings = nullptr;
    Inject<Game> _game;
    Inject<AsyncPooler> _pooler;
    Inject<SoundManager> _soundManager;
    Inject<BattleMaster> _battleMaster;
};
