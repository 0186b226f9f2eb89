/*
 * Registers three components under the text of their class names, then lets the coin and
 * consumable template classes register their own types.
 */
#include "economy/EconomyTypes.h"

#include "economy/chests/GameManagerChests.h"
#include "economy/coins/CharacterMoney.h"
#include "economy/coins/CoinTemplates.h"
#include "economy/coins/EnemyCoin.h"
#include "economy/consumables/ConsumableTemplates.h"
#include "platform/ComponentRegistry.h"

void EconomyTypes::Register()
{
    ComponentRegistry::Register<EnemyCoin>("EnemyCoin");
    ComponentRegistry::Register<CharacterMoney>("CharacterMoney");
    ComponentRegistry::Register<GameManagerChests>("GameManagerChests");
    CoinTemplates::Register();
    ConsumableTemplates::Register();
}
