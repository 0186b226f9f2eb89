/*
 * Passes the game manager the difference to the wanted money, not the amount itself: with money at
 * 5000 and 700 in hand it sends 5000 - 1000 - 700 = 3300.
 */
#include "cheats/LevelCheat.h"

#include "core/GameManager.h"
#include "persistence/IntVariable.h"
#include "platform/SceneObject.h"
#include "util/MoneyMath.h"
#include "cheats/ConsoleHelper.h"

void LevelCheat::DeclareFields(Fields& aFields) { aFields.Injected(_gameManager); }

void LevelCheat::InitDefaultVariableValue()
{
    KeshInject::Inject(*this);
    // The two-finger console gesture exists only once this command has been initialised.
    SceneObject& helper = SceneObject::Create("ConsoleHelper");
    helper.AddComponent<ConsoleHelper>();
}

void LevelCheat::Execute()
{
    GameManager* gm = _gameManager.Get();
    if (!gm || !gm->money) return;
    // In 64 bits: the default target minus the money would not fit in 32.
    const long long delta = static_cast<long long>(money) - 1000 - gm->money->Value();
    gm->CallEventMoneyChange(MoneyMath::Clamp(delta));
}
