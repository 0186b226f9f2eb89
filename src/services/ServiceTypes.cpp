/*
 * Ties type names to C++ classes in two registries: data assets go to AssetRegistry and scene
 * components to ComponentRegistry. Register has to run before content that uses these names is
 * loaded.
 */
#include "services/ServiceTypes.h"

#include "platform/ComponentRegistry.h"
#include "platform/DataAsset.h"
#include "services/AdSettings.h"
#include "services/AdWrapper.h"
#include "services/AppLinks.h"
#include "services/BuildVersion.h"
#include "services/Decision.h"
#include "services/RemoteConfig.h"
#include "services/StatsSettings.h"
#include "services/StatsWrapper.h"

void ServiceTypes::Register()
{
    AssetRegistry::RegisterType<StatsSettings>("StatsSettings");
    AssetRegistry::RegisterType<AdSettings>("AdSettings");
    AssetRegistry::RegisterType<BuildVersion>("BuildVersion");
    AssetRegistry::RegisterType<AppLinks>("AppLinks");
    // The string is the name content refers to, so renaming a class must leave its string alone
    // unless the content changes too.
    ComponentRegistry::Register<RemoteConfig>("RemoteConfig");
    ComponentRegistry::Register<Decision>("Decision");
    ComponentRegistry::Register<DecisionA>("DecisionA");
    ComponentRegistry::Register<DecisionB>("DecisionB");
    ComponentRegistry::Register<StatsWrapper>("StatsWrapper");
    ComponentRegistry::Register<AdWrapper>("AdWrapper");
}
