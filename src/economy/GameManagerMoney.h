#pragma once
// Applies every requested money change to the saved money, and pays the idle income: each board item earns
// by its level, paid in one lump every interval.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

class Game;
class GameManager;
class GameSettings;
class MergeBoard;

class GameManagerMoney final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    int moneyPerSeconds() const { return _moneyPerSeconds; }
    // The income of the board as it stands, per second.
    int ComputeMoneyPerSeconds() const;

private:
    void OnMoneyChange(int aDelta);
    void OnBoardChanged();
    void UpdateIncome();
    Routine RecomputeLater();
    Routine PayIncome();

    Inject<MergeBoard> _mergeBoard;
    Inject<Game> _game;
    Ref<GameManager> _gameManager;
    const GameSettings* _gameSettings = nullptr;
    int _moneyPerSeconds = 0;
    // Each drops its connection with this component.
    Subscription _subEventBoardChanged;
    Subscription _subEventMoneyChange;
};
