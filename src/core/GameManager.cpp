#include "core/GameManager.h"

#include "persistence/IntVariable.h"
#include "platform/Time.h"
#include "util/MoneyMath.h"

namespace {
template <class... A>
void RaiseIfHeard(Event<A...>& aEvent, A... aArgs)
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

void GameManager::CallEventStartGame() { RaiseIfHeard(EventStartGame); }

void GameManager::CallEventPrepareLevel() { RaiseIfHeard(EventPrepareLevel); }

void GameManager::CallEventLevelPrepared() { RaiseIfHeard(EventLevelPrepared); }

void GameManager::CallEventMoneyChange(int aValue)
{
    RaiseIfHeard(EventMoneyChange, aValue);
    RaiseIfHeard(EventMoneyChanged);
}

void GameManager::CallEventEnergyChange(int aValue)
{
    RaiseIfHeard(EventEnergyChange, aValue);
    RaiseIfHeard(EventEnergyChanged);
}

void GameManager::CallEventAddChest() { RaiseIfHeard(EventAddChest); }

void GameManager::CallEventStageFailed() { RaiseIfHeard(EventStageFailed); }

void GameManager::AddMoney(int aDelta)
{
    if (money) money->SetValue(MoneyMath::Add(money->Value(), aDelta));
}
