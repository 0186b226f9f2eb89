/*
 * Raises the events other components listen to and checks or changes the stored balances. Raising
 * a money or energy change writes no balance here; AddMoney is what writes money.
 */
#include "core/GameManager.h"

#include "persistence/IntVariable.h"
#include "platform/Time.h"
#include "util/MoneyMath.h"

void GameManager::DeclareFields(Fields& aFields)
{
    aFields.Required("money", money);
    aFields.Required("energy", energy);
}

void GameManager::Start() { Time::SetTargetFrameRate(60); }

// A balance equal to the price is enough: with 50 held, 50 passes and 51 fails.
bool GameManager::HasMoney(int aValue) const { return money && money->Value() >= aValue; }

bool GameManager::HasEnergy(int aValue) const { return energy && energy->Value() >= aValue; }

void GameManager::CallEventStartGame() { EventStartGame.Invoke(); }

void GameManager::CallEventPrepareLevel() { EventPrepareLevel.Invoke(); }

void GameManager::CallEventLevelPrepared() { EventLevelPrepared.Invoke(); }

void GameManager::CallEventMoneyChange(int aValue)
{
    // The request is raised before the notice, so a handler that calls AddMoney during the first
    // has changed the balance before the second.
    EventMoneyChange.Invoke(aValue);
    EventMoneyChanged.Invoke();
}

void GameManager::CallEventEnergyChange(int aValue)
{
    EventEnergyChange.Invoke(aValue);
    EventEnergyChanged.Invoke();
}

void GameManager::CallEventAddChest() { EventAddChest.Invoke(); }

void GameManager::CallEventStageFailed() { EventStageFailed.Invoke(); }

void GameManager::AddMoney(int aDelta)
{
    if (money) money->SetValue(MoneyMath::Add(money->Value(), aDelta));
}
