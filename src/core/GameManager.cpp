#include "core/GameManager.h"

#include "persistence/IntVariable.h"
#include "platform/Time.h"
#include "util/MoneyMath.h"

namespace {
template <class... A>
void RaiseGameEventIfHeard(Event<A...>& aEvent, A... aArgs)
{
    if (aEvent.HasSubscribers()) aEvent.Invoke(aArgs...);
}
} // namespace

void GameManager::DeclareFields(Fields& aFields)
{
    aFields.Required("money", money);
    aFields.Required("energy", energy);
}

void GameManager::Start() { Time::SetTargetFrameRate(60); }

bool GameManager::HasMoney(int aValue) const { return money && money->Value() >= aValue; }

bool GameManager::HasEnergy(int aValue) const { return energy && energy->Value() >= aValue; }

void GameManager::CallEventStartGame() { RaiseGameEventIfHeard(EventStartGame); }

void GameManager::CallEventPrepareLevel() { RaiseGameEventIfHeard(EventPrepareLevel); }

void GameManager::CallEventLevelPrepared() { RaiseGameEventIfHeard(EventLevelPrepared); }

void GameManager::CallEventMoneyChange(int aValue)
{
    RaiseGameEventIfHeard(EventMoneyChange, aValue);
    RaiseGameEventIfHeard(EventMoneyChanged);
}

void GameManager::CallEventEnergyChange(int aValue)
{
    RaiseGameEventIfHeard(EventEnergyChange, aValue);
    RaiseGameEventIfHeard(EventEnergyChanged);
}

void GameManager::CallEventAddChest() { RaiseGameEventIfHeard(EventAddChest); }

void GameManager::CallEventStageFailed() { RaiseGameEventIfHeard(EventStageFailed); }

void GameManager::AddMoney(int aDelta)
{
    if (money) money->SetValue(MoneyMath::Add(money->Value(), aDelta));
}
