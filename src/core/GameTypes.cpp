#include "core/GameTypes.h"

#include "audio/AudioTypes.h"
#include "core/Game.h"
#include "core/SceneReferences.h"
#include "core/Settings.h"
#include "persistence/IntVariable.h"
#include "persistence/SaveableTimer.h"
#include "platform/ComponentRegistry.h"
#include "platform/DataAsset.h"
#include "platform/Transform.h"
#include "platform/input/EventSystem.h"
#include "services/ServiceTypes.h"

void RegisterGameTypes()
{
    ComponentRegistry::Register<Transform>("Transform");
    ComponentRegistry::Register<Game>("Game");
    ComponentRegistry::Register<Settings>("Settings");
    ComponentRegistry::Register<SceneReferences>("SceneReferences");
    ComponentRegistry::Register<SaveableTimer>("SaveableTimer");
    ComponentRegistry::Register<EventSystem>("EventSystem");

    AssetRegistry::RegisterType<IntVariable>("IntVariable");

    ServiceTypes::Register();
    AudioTypes::Register();
}
