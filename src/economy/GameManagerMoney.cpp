#include "economy/GameManagerMoney.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/ActionCommit.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "persistence/IntVariable.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/PrefsBatch.h"
#include "platform/Text.h"
#include "ui/FindUi.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"
#include "util/MoneyMath.h"

void GameManagerMoney::DeclareFields(Fields& aFields)
{
    aFields.Authored("rewardOwed", rewardOwed).Injected(_mergeBoard).Injected(_game);
}

void GameManagerMoney::Awake()
{
    KeshInject::InjectMono(*this);
    _gameManager = GetComponent<GameManager>();
    _gameSettings = Settings::GetReference<GameSettings>();
}

void GameManagerMoney::OnEnable()
{
    if (GameManager* gm = _gameManager.Get())
        _subEventMoneyChange = gm->EventMoneyChange.Connect(this, &GameManagerMoney::OnMoneyChange);
    if (MergeBoard* board = _mergeBoard.Get())
        _subEventBoardChanged = board->EventBoardChanged.Connect(this, &GameManagerMoney::OnBoardChanged);
}

void GameManagerMoney::OnDisable()
{
    _subEventMoneyChange.Reset();
    _subEventBoardChanged.Reset();
}

void GameManagerMoney::Start()
{
    PayOwed();
    UpdateIncome();
    StartRoutine(PayIncome());
}

void GameManagerMoney::OnMoneyChange(int aDelta)
{
    // No lower bound: callers check the balance before they spend. The sum saturates instead of wrapping.
    if (GameManager* gm = _gameManager.Get()) gm->AddMoney(aDelta);
}

void GameManagerMoney::OnBoardChanged() { StartRoutine(RecomputeLater()); }

int GameManagerMoney::ComputeMoneyPerSeconds() const
{
    const MergeBoard* board = _mergeBoard.Get();
    const int base = _gameSettings ? _gameSettings->mpsMoneyValue : 0;
    if (!board) return 0;
    int total = 0;
    for (const auto& cellRef : board->cells()) {
        const Cell* cell = cellRef.Get();
        const Item* item = cell ? cell->item() : nullptr;
        if (!item || item->level < 1) continue;
        // In 32-bit floats, rounded to the nearest with halves to even, as the income was tuned.
        total = MoneyMath::Add(total, MoneyMath::Scale(base, std::exp2(static_cast<float>(item->level - 1))));
    }
    return total;
}

void GameManagerMoney::UpdateIncome()
{
    _moneyPerSeconds = ComputeMoneyPerSeconds();
    if (auto* panel = FindUi<GameControlPanelController>(_game.Get())) panel->SetMPSValue(_moneyPerSeconds);
}

Routine GameManagerMoney::RecomputeLater()
{
    co_yield WaitSeconds{1.0f};
    UpdateIncome();
}

Routine GameManagerMoney::PayIncome()
{
    for (;;) {
        if (!enabled()) co_return;
        const int interval = _gameSettings ? _gameSettings->mpsInterval : 10;
        co_yield WaitSeconds{static_cast<float>(interval)};
        // Through the money event like every other change, so whoever shows a price hears of it.
        if (GameManager* gm = _gameManager.Get(); gm && _moneyPerSeconds > 0)
            gm->CallEventMoneyChange(MoneyMath::Multiply(_moneyPerSeconds, interval));
    }
}

void GameManagerMoney::OweCoins(int aAmount)
{
    if (!rewardOwed || aAmount <= 0) return;
    ActionCommit commit;
    rewardOwed->SetValue(MoneyMath::Add(rewardOwed->Value(), aAmount));
}

void GameManagerMoney::PayOwedCoin(int aShare)
{
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    if (!rewardOwed) {
        gm->CallEventMoneyChange(aShare);
        return;
    }
    const int owedBefore = rewardOwed->Value();
    {
        // Paid or owed, the coin is in the committed save either way: the landing can wait for the next commit.
        PrefsDeferral later;
        if (owedBefore > 0)
            PayFromOwed(*gm, *rewardOwed, aShare);
        else
            gm->CallEventMoneyChange(0);  // nothing is owed (a share that rounds to nothing): the landing pays nothing
    }
    // The landing that clears the debt commits; one after it has nothing to commit.
    if (owedBefore > 0 && rewardOwed->Value() <= 0) Prefs::Store().Flush();
}

void GameManagerMoney::PayOwed()
{
    if (GameManager* gm = _gameManager.Get(); gm && rewardOwed)
        PayAllOwed(*gm, *rewardOwed, "GameManagerMoney: paying {0} owed by enemies' coins still in the air when the last session ended");
}

void GameManagerMoney::PayFromOwed(GameManager& aManager, IntVariable& aOwed, int aShare)
{
    const int paid = std::clamp(aShare, 0, std::max(aOwed.Value(), 0));
    aManager.CallEventMoneyChange(paid);
    aOwed.SetValue(aOwed.Value() - paid);
}

void GameManagerMoney::PayAllOwed(GameManager& aManager, IntVariable& aOwed, const std::string& aLogLine)
{
    if (aOwed.Value() <= 0) return;
    Log::Info(Format(aLogLine, aOwed.Value()));
    ActionCommit commit;
    aManager.CallEventMoneyChange(aOwed.Value());
    aOwed.SetValue(0);
}
