#include "core/GameTypes.h"

#include "core/Game.h"
#include "core/SceneReferences.h"
#include "core/Settings.h"
#include "persistence/IntVariable.h"
#include "persistence/SaveableTimer.h"
#include "platform/ComponentRegistry.h"
#include "platform/DataAsset.h"
#include "platform/Transform.h"
#include "services/ServiceTypes.h"
#include "util/RotateAndScale.h"
#include "util/TweenMove.h"
#include "util/TweenRotate.h"
#include "util/TweenScale.h"

void RegisterGameTypes()
{
    ComponentRegistry::Register<Transform>("Transform");
    ComponentRegistry::Register<Game>("Game");
    ComponentRegistry::Register<Settings>("Settings");
    ComponentRegistry::Register<SceneReferences>("SceneReferences");
    ComponentRegistry::Register<SaveableTimer>("SaveableTimer");
    ComponentRegistry::Register<TweenMove>("TweenMove");
    ComponentRegistry::Register<TweenRotate>("TweenRotate");
    ComponentRegistry::Register<TweenScale>("TweenScale");
    ComponentRegistry::Register<RotateAndScale>("RotateAndScale");

    AssetRegistry::RegisterType<IntVariable>("IntVariable");

    ServiceTypes::Register();
}
