/*
 * Registers PoolData with the asset registry and the pool components with the component registry,
 * each under a string equal to its class name. The strings are separate literals, so renaming a
 * class does not change the registered name.
 */
#include "pools/PoolTypes.h"

#include "platform/ComponentRegistry.h"
#include "platform/DataAsset.h"
#include "pools/AsyncEffectsPooler.h"
#include "pools/AsyncPooler.h"
#include "pools/EffectPoolObject.h"
#include "pools/LifeTimePoolObject.h"
#include "pools/PoolData.h"
#include "pools/PoolObject.h"
#include "pools/UpdatePool.h"

void PoolTypes::Register()
{
    AssetRegistry::RegisterType<PoolData>("PoolData");
    ComponentRegistry::Register<AsyncPooler>("AsyncPooler");
    ComponentRegistry::Register<AsyncEffectsPooler>("AsyncEffectsPooler");
    ComponentRegistry::Register<UpdatePool>("UpdatePool");
    ComponentRegistry::Register<PoolObject>("PoolObject");
    ComponentRegistry::Register<LifeTimePoolObject>("LifeTimePoolObject");
    ComponentRegistry::Register<EffectPoolObject>("EffectPoolObject");
}
