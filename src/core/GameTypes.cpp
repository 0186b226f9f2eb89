#include "core/GameTypes.h"

#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/BattleStage.h"
#include "battle/CharacterData.h"
#include "battle/StageData.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/LevelLoader.h"
#include "core/LevelManager.h"
#include "core/LevelsPreset.h"
#include "core/SceneReferences.h"
#include "core/Settings.h"
#include "persistence/IntVariable.h"
#include "persistence/SaveableTimer.h"
#include "platform/ComponentRegistry.h"
#include "platform/DataAsset.h"
#include "platform/Transform.h"
#include "services/ServiceTypes.h"

void RegisterGameTypes()
{
    ComponentRegistry::Register<Transform>("Transform");
    ComponentRegistry::Register<Game>("Game");
    ComponentRegistry::Register<Settings>("Settings");
    ComponentRegistry::Register<SceneReferences>("SceneReferences");
    ComponentRegistry::Register<SaveableTimer>("SaveableTimer");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<LevelLoader>("LevelLoader");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<BattleMaster>("BattleMaster");
    ComponentRegistry::Register<BattleStage>("BattleStage");

    AssetRegistry::RegisterType<IntVariable>("IntVariable");
    AssetRegistry::RegisterType<GameSettings>("GameSettings");
    AssetRegistry::RegisterType<LevelsPreset>("LevelsPreset");
    AssetRegistry::RegisterType<BattleData>("BattleData");
    AssetRegistry::RegisterType<StageData>("StageData");
    AssetRegistry::RegisterType<CharacterData>("CharacterData");

    ServiceTypes::Register();
}
