/*
 * Registers the types that content may name, so that a name in a scene or data file can lead to a
 * C++ class. Components go to ComponentRegistry and data assets to AssetRegistry, each as a pair
 * of class and name. Platform, board template, service and audio types come from their own
 * register functions, called from here. A new game type needs its header included above and one
 * line in the registry that fits its base class.
 */
#include "core/GameTypes.h"

#include "audio/AudioTypes.h"
#include "battle/WeaponData.h"
#include "battle/WeaponLibrary.h"
#include "battle/BattleWeapons.h"
#include "board/Cell.h"
#include "board/GenerateButton.h"
#include "board/Item.h"
#include "board/BoardGenerateData.h"
#include "board/BoardTemplates.h"
#include "board/MergeBoard.h"
#include "board/MergeBoardGenerator.h"
#include "board/MergeBoardSave.h"
#include "board/MergeBoardUnlockNearItems.h"
#include "board/MergeMaster.h"
#include "board/MergeMasterContainer.h"
#include "board/MergeMasterEmptyCell.h"
#include "board/MergeMasterMerge.h"
#include "board/MergeMasterPlayer.h"
#include "board/MergeMasterRecycleCell.h"
#include "board/MergeMasterSwapDirect.h"
#include "board/MergeMasterSwapPush.h"
#include "board/MergeSettings.h"
#include "board/PlayerCell.h"
#include "board/RecycleCell.h"
#include "board/ChainByPercent.h"
#include "board/ContainerChargeSimpleIncrease.h"
#include "board/ContainerCooldownSimpleDecrease.h"
#include "board/ItemChain.h"
#include "board/ItemLevelProportion.h"
#include "board/ItemLibrary.h"
#include "board/RandomChain.h"
#include "board/RandomItemLevel.h"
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
#include "platform/PlatformTypes.h"
#include "platform/Transform.h"
#include "services/ServiceTypes.h"
#include "util/RotateAndScale.h"
#include "util/TweenMove.h"
#include "util/TweenRotate.h"
#include "util/TweenScale.h"

// Takes nothing and returns nothing, the shape GameParts::registerTypes asks for, so core can run
// it through that pointer without including these headers.
void RegisterGameTypes()
{
    RegisterPlatformTypes();
    // The string is separate from the class name. Renaming the class in C++ leaves existing
    // content valid, while changing the string changes the name content has to use.
    ComponentRegistry::Register<Game>("Game");
    ComponentRegistry::Register<Settings>("Settings");
    ComponentRegistry::Register<SceneReferences>("SceneReferences");
    ComponentRegistry::Register<SaveableTimer>("SaveableTimer");
    ComponentRegistry::Register<TweenMove>("TweenMove");
    ComponentRegistry::Register<TweenRotate>("TweenRotate");
    ComponentRegistry::Register<TweenScale>("TweenScale");
    ComponentRegistry::Register<RotateAndScale>("RotateAndScale");

    // GameManager requires two fields of this type, money and energy, so content with a
    // GameManager depends on this line as well as on its own.
    AssetRegistry::RegisterType<IntVariable>("IntVariable");
    AssetRegistry::RegisterType<ItemChain>("ItemChain");
    // GameSettings::Validate looks the library up by exact type. A class derived from ItemLibrary
    // would not be found there, and the check of the first chain would be passed over.
    AssetRegistry::RegisterType<ItemLibrary>("ItemLibrary");
    AssetRegistry::RegisterType<ChainByPercent>("ChainByPercent");
    AssetRegistry::RegisterType<RandomChain>("RandomChain");
    AssetRegistry::RegisterType<ItemLevelProportion>("ItemLevelProportion");
    AssetRegistry::RegisterType<RandomItemLevel>("RandomItemLevel");
    AssetRegistry::RegisterType<ContainerChargeSimpleIncrease>("ContainerChargeSimpleIncrease");
    AssetRegistry::RegisterType<ContainerCooldownSimpleDecrease>("ContainerCooldownSimpleDecrease");
    AssetRegistry::RegisterType<WeaponData>("WeaponData");
    AssetRegistry::RegisterType<WeaponLibrary>("WeaponLibrary");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<LevelLoader>("LevelLoader");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<BattleMaster>("BattleMaster");
    ComponentRegistry::Register<BattleStage>("BattleStage");
    // An asset among components: GameSettings derives from DataAsset, so it belongs in
    // AssetRegistry. The list is not split by kind, so go by the registry on each line and not by
    // its neighbours.
    AssetRegistry::RegisterType<GameSettings>("GameSettings");
    ComponentRegistry::Register<BattleWeapons>("BattleWeapons");
    ComponentRegistry::Register<MergeBoard>("MergeBoard");
    ComponentRegistry::Register<MergeBoardSave>("MergeBoardSave");
    ComponentRegistry::Register<MergeBoardUnlockNearItems>("MergeBoardUnlockNearItems");
    ComponentRegistry::Register<Cell>("Cell");
    ComponentRegistry::Register<PlayerCell>("PlayerCell");
    ComponentRegistry::Register<RecycleCell>("RecycleCell");
    ComponentRegistry::Register<Item>("Item");
    ComponentRegistry::Register<MergeMaster>("MergeMaster");
    ComponentRegistry::Register<MergeMasterMerge>("MergeMasterMerge");
    // Both swap classes are registered whatever GameSettings::swapType holds, since no setting is
    // read here.
    ComponentRegistry::Register<MergeMasterSwapDirect>("MergeMasterSwapDirect");
    ComponentRegistry::Register<MergeMasterSwapPush>("MergeMasterSwapPush");
    ComponentRegistry::Register<MergeMasterRecycleCell>("MergeMasterRecycleCell");
    ComponentRegistry::Register<MergeMasterPlayer>("MergeMasterPlayer");
    ComponentRegistry::Register<MergeMasterEmptyCell>("MergeMasterEmptyCell");
    ComponentRegistry::Register<MergeMasterContainer>("MergeMasterContainer");
    ComponentRegistry::Register<GenerateButton>("GenerateButton");
    AssetRegistry::RegisterType<MergeSettings>("MergeSettings");
    AssetRegistry::RegisterType<BoardGenerateData>("BoardGenerateData");
    ComponentRegistry::Register<MergeBoardGenerator>("MergeBoardGenerator");
    // Takes no names, so what it registers is listed in BoardTemplates and not here.
    BoardTemplates::Register();
    AssetRegistry::RegisterType<LevelsPreset>("LevelsPreset");
    AssetRegistry::RegisterType<BattleData>("BattleData");
    // The asset StageData and the component BattleStage are different types in different
    // registries; their names are not interchangeable in content.
    AssetRegistry::RegisterType<StageData>("StageData");
    AssetRegistry::RegisterType<CharacterData>("CharacterData");

    // Service and audio types keep their own lists too, so a type of either kind can be registered
    // without a line in this function.
    ServiceTypes::Register();
    AudioTypes::Register();
}
