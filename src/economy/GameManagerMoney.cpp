#include "economy/GameManagerMoney.h"

#include <cmath>

#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/KeshInject.h"
#include "core/Settings.h"
#include "persistence/IntVariable.h"
#include "ui/FindUi.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"
#include "util/MoneyMath.h"

void GameManagerMoney::DeclareFields(Fields& aFields) { aFields.Injected(_mergeBoard).Injected(_game); }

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
