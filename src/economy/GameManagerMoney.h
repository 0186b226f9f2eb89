#pragma once
// Applies every requested money change to the saved money, and pays the idle income: each board item earns
// by its level, paid in one lump every interval. Keeps the enemies' coins in the air as owed, so a game
// killed while they fly loses none of them and each landing needs no commit of its own.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

class Game;
class GameManager;
class GameSettings;
class IntVariable;
class MergeBoard;

class GameManagerMoney final : public Component {
public:
    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // What the coins still in the air are worth; paid at once on the next start. Without it, coins pay as
    // they land and each landing commits.
    IntVariable* rewardOwed = nullptr;

    // A burst takes off: its worth is owed from now on, committed at once.
    void OweCoins(int aAmount);
    // A coin lands: money and the debt move together (never more than is owed) and are committed with the
    // next commit, at the latest when the last coin in the air lands.
    void PayOwedCoin(int aShare);

    // The rule every owed reward follows (the chests' too): a landing coin moves its share, never more than
    // is owed, from the debt to money. Commits nothing itself.
    static void PayFromOwed(GameManager& aManager, IntVariable& aOwed, int aShare);
    // What a killed session left owed, paid at once in one commit; aLogLine ("{0}" for the amount) says whose.
    static void PayAllOwed(GameManager& aManager, IntVariable& aOwed, const std::string& aLogLine);

    int moneyPerSeconds() const { return _moneyPerSeconds; }
    // The income of the board as it stands, per second.
    int ComputeMoneyPerSeconds() const;

private:
    void OnMoneyChange(int aDelta);
    void OnBoardChanged();
    void UpdateIncome();
    void PayOwed();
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
