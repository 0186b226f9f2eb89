/*
 * Ties C++ classes to the text names by which content refers to them. One function makes a
 * straight run of calls: components go to ComponentRegistry, data assets go to AssetRegistry, and
 * several subsystems add their own entries through a Register function. GameComposition passes a
 * pointer to that function to GameApp, so core can have the game's types registered without
 * including their headers. The result lives entirely in the registries, and nothing is returned. A
 * class that content must name needs both its header here and a call in the function.
 */
#include "app/GameTypes.h"

#include "audio/AudioTypes.h"
#include "battle/WeaponData.h"
#include "battle/WeaponLibrary.h"
#include "battle/BattleWeapons.h"
#include "board/Cell.h"
#include "board/GenerateButton.h"
#include "board/Item.h"
#include "board/BoardGenerateData.h"
#include "board/BoardTemplates.h"
#include "board/theme/ThemeTypes.h"
#include "board/MergeBoard.h"
#include "board/MergeBoardGenerator.h"
#include "board/MergeBoardHelpHighlight.h"
#include "board/MergeBoardSelection.h"
#include "board/MergeBoardSell.h"
#include "economy/ConsumableLibrary.h"
#include "battle/characters/CharacterArsenal.h"
#include "economy/GameManagerShop.h"
#include "cheats/ConsoleHelper.h"
#include "cheats/TimeShifter.h"
#include "board/MergeBoardSave.h"
#include "board/MergeBoardUnlockNearItems.h"
#include "board/MergeMaster.h"
#include "board/MergeMasterContainer.h"
#include "board/MergeMasterEmptyCell.h"
#include "board/MergeMasterMerge.h"
#include "board/MergeBoardInfo.h"
#include "board/MergeMasterPlayer.h"
#include "board/MergeMasterRefusal.h"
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
#include "battle/characters/CharacterAnimation.h"
#include "battle/characters/CharacterChest.h"
#include "battle/characters/CharacterDie.h"
#include "battle/characters/CharacterEnergy.h"
#include "battle/characters/CharacterHealth.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/characters/CharacterMove.h"
#include "battle/characters/CharacterTemplates.h"
#include "battle/characters/SpriteSkeleton.h"
#include "battle/combat/CombatTemplates.h"
#include "battle/StageData.h"
#include "core/Game.h"
#include "economy/GameManagerMoney.h"
#include "economy/RewardCoin.h"
#include "economy/EconomyTypes.h"
#include "core/GameManager.h"
#include "core/GameManagerStageFailed.h"
#include "core/GameManagerStartGame.h"
#include "core/GameSettings.h"
#include "core/LevelLoader.h"
#include "core/LevelManager.h"
#include "core/LevelsPreset.h"
#include "core/SceneReferences.h"
#include "core/statemachine/KeshFsmAgent.h"
#include "core/statemachine/KeshFsmPreset.h"
#include "core/Settings.h"
#include "persistence/IntVariable.h"
#include "persistence/SaveableTimer.h"
#include "platform/ComponentRegistry.h"
#include "platform/DataAsset.h"
#include "platform/PlatformTypes.h"
#include "platform/Transform.h"
#include "pools/PoolTypes.h"
#include "services/ServiceTypes.h"
#include "battle/BattleStageProgress.h"
#include "battle/StageBorder.h"
#include "battle/scenery/BattleBackground.h"
#include "battle/scenery/BattleBorder.h"
#include "battle/scenery/SceneryTemplates.h"
#include "battle/spawning/BattleRoom.h"
#include "battle/spawning/BattleSpawnEnemies.h"
#include "battle/StageRoomPoint.h"
#include "ui/AttackButton.h"
#include "ui/CashBar.h"
#include "ui/GameControlPanelTemplate.h"
#include "ui/GameControlPanelView.h"
#include "ui/GameManagerTutorialBattle.h"
#include "ui/NewWeaponCelebration.h"
#include "ui/GameManagerTutorialMerge.h"
#include "ui/TemplateInstance.h"
#include "ui/StageProgress.h"
#include "ui/widgets/AdaptiveElement.h"
#include "ui/widgets/ButtonEffects.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/FlexibleUIData.h"
#include "ui/widgets/IntVariableUIEffect.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/NoticeBanner.h"
#include "ui/widgets/IntVariableUIIcon.h"
#include "ui/widgets/IntVariableUIProgress.h"
#include "ui/widgets/IntVariableUIText.h"
#include "ui/widgets/UpdateSafeArea.h"
#include "util/RotateAndScale.h"
#include "util/TweenMove.h"
#include "util/TweenRotate.h"
#include "util/TweenScale.h"
#include "ui/InGameView.h"
#include "ui/LobbyView.h"
#include "ui/PreloaderView.h"
#include "ui/TransitionView.h"
#include "ui/UIView.h"
#include "ui/ViewTemplates.h"

// The body has no branches, so any program that calls it gets the same set of names.
// GameComposition only takes this function's address, and building the GameParts value registers
// nothing by itself. Naming each class here also makes the linker keep its code, where a class
// that registered itself from a static object could be dropped from a static library if nothing
// else referred to it.
void RegisterGameTypes()
{
    // The platform layer's own types go in first, and the game's names are added after them.
    RegisterPlatformTypes();
    // The template argument picks the class at compile time, and the string is the name looked up
    // at run time. Nothing checks one against the other, so a misspelt string still compiles. Each
    // literal below repeats its class name exactly. Renaming a class leaves its string as it was,
    // and changing the string breaks content that still uses the old name.
    ComponentRegistry::Register<Game>("Game");
    ComponentRegistry::Register<Settings>("Settings");
    ComponentRegistry::Register<SceneReferences>("SceneReferences");
    ComponentRegistry::Register<SaveableTimer>("SaveableTimer");
    ComponentRegistry::Register<TweenMove>("TweenMove");
    ComponentRegistry::Register<TweenRotate>("TweenRotate");
    ComponentRegistry::Register<TweenScale>("TweenScale");
    ComponentRegistry::Register<RotateAndScale>("RotateAndScale");

    ComponentRegistry::Register<RewardCoin>("RewardCoin");
    ComponentRegistry::Register<GameManagerMoney>("GameManagerMoney");
    // A group call like this one adds names that do not appear in this list. Look inside the group
    // before adding an economy type here, so that one name is not registered from two places.
    EconomyTypes::Register();

    // Data assets use AssetRegistry::RegisterType, not ComponentRegistry::Register. The class name
    // does not settle which is right: Settings above is a component, while GameSettings and
    // MergeSettings below are assets.
    AssetRegistry::RegisterType<IntVariable>("IntVariable");
    AssetRegistry::RegisterType<ItemChain>("ItemChain");
    AssetRegistry::RegisterType<ItemLibrary>("ItemLibrary");
    AssetRegistry::RegisterType<ChainByPercent>("ChainByPercent");
    AssetRegistry::RegisterType<RandomChain>("RandomChain");
    AssetRegistry::RegisterType<ItemLevelProportion>("ItemLevelProportion");
    AssetRegistry::RegisterType<RandomItemLevel>("RandomItemLevel");
    AssetRegistry::RegisterType<ContainerChargeSimpleIncrease>("ContainerChargeSimpleIncrease");
    AssetRegistry::RegisterType<ContainerCooldownSimpleDecrease>("ContainerCooldownSimpleDecrease");
    AssetRegistry::RegisterType<WeaponData>("WeaponData");
    AssetRegistry::RegisterType<WeaponLibrary>("WeaponLibrary");
    // ConsumableData has no include under its own name; its declaration comes in through another
    // header above.
    AssetRegistry::RegisterType<ConsumableData>("ConsumableData");
    AssetRegistry::RegisterType<ConsumableLibrary>("ConsumableLibrary");
    // Components resume here, among the assets. The list is not sorted by kind or by prefix:
    // GameManagerMoney is above, GameManager is a few lines down and GameManagerStartGame is near
    // the end, so search for the quoted name to find an entry.
    ComponentRegistry::Register<GameManagerShop>("GameManagerShop");
    ComponentRegistry::Register<GameManagerTutorialBattle>("GameManagerTutorialBattle");
    ComponentRegistry::Register<GameManagerTutorialMerge>("GameManagerTutorialMerge");
    ComponentRegistry::Register<CharacterArsenal>("CharacterArsenal");
    // This class and TimeShifter come from the cheats folder but are ordinary components,
    // registered here with no build switch around them. The console commands take the other route,
    // through RegisterCheats in the composition.
    ComponentRegistry::Register<ConsoleHelper>("ConsoleHelper");
    ComponentRegistry::Register<TimeShifter>("TimeShifter");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<LevelLoader>("LevelLoader");
    ComponentRegistry::Register<LevelManager>("LevelManager");
    ComponentRegistry::Register<BattleMaster>("BattleMaster");
    ComponentRegistry::Register<BattleStage>("BattleStage");
    AssetRegistry::RegisterType<GameSettings>("GameSettings");
    ComponentRegistry::Register<BattleWeapons>("BattleWeapons");
    ComponentRegistry::Register<MergeBoard>("MergeBoard");
    ComponentRegistry::Register<MergeBoardSave>("MergeBoardSave");
    ComponentRegistry::Register<MergeBoardUnlockNearItems>("MergeBoardUnlockNearItems");
    ComponentRegistry::Register<MergeBoardHelpHighlight>("MergeBoardHelpHighlight");
    ComponentRegistry::Register<MergeBoardSelection>("MergeBoardSelection");
    ComponentRegistry::Register<MergeBoardSell>("MergeBoardSell");
    ComponentRegistry::Register<MergeBoardInfo>("MergeBoardInfo");
    ComponentRegistry::Register<Cell>("Cell");
    ComponentRegistry::Register<PlayerCell>("PlayerCell");
    ComponentRegistry::Register<RecycleCell>("RecycleCell");
    ComponentRegistry::Register<Item>("Item");
    ComponentRegistry::Register<MergeMaster>("MergeMaster");
    // Each of these classes has a line of its own although MergeMaster is registered too, so
    // content can name them one by one. A further one needs its include and its own line.
    ComponentRegistry::Register<MergeMasterMerge>("MergeMasterMerge");
    ComponentRegistry::Register<MergeMasterSwapDirect>("MergeMasterSwapDirect");
    ComponentRegistry::Register<MergeMasterSwapPush>("MergeMasterSwapPush");
    ComponentRegistry::Register<MergeMasterRecycleCell>("MergeMasterRecycleCell");
    ComponentRegistry::Register<MergeMasterPlayer>("MergeMasterPlayer");
    ComponentRegistry::Register<MergeMasterRefusal>("MergeMasterRefusal");
    ComponentRegistry::Register<MergeMasterEmptyCell>("MergeMasterEmptyCell");
    ComponentRegistry::Register<MergeMasterContainer>("MergeMasterContainer");
    ComponentRegistry::Register<GenerateButton>("GenerateButton");
    AssetRegistry::RegisterType<MergeSettings>("MergeSettings");
    AssetRegistry::RegisterType<BoardGenerateData>("BoardGenerateData");
    ComponentRegistry::Register<MergeBoardGenerator>("MergeBoardGenerator");
    // Runs after the board components and assets listed above, so those names are already
    // registered if a template looks one up while it is being set up. Moving it higher would lose
    // that.
    BoardTemplates::Register();
    ThemeTypes::Register();
    AssetRegistry::RegisterType<LevelsPreset>("LevelsPreset");
    AssetRegistry::RegisterType<BattleData>("BattleData");
    AssetRegistry::RegisterType<StageData>("StageData");
    AssetRegistry::RegisterType<CharacterData>("CharacterData");
    ComponentRegistry::Register<CharacterMaster>("CharacterMaster");
    ComponentRegistry::Register<CharacterHealth>("CharacterHealth");
    ComponentRegistry::Register<CharacterEnergy>("CharacterEnergy");
    ComponentRegistry::Register<CharacterMove>("CharacterMove");
    ComponentRegistry::Register<CharacterDie>("CharacterDie");
    ComponentRegistry::Register<CharacterChest>("CharacterChest");
    ComponentRegistry::Register<CharacterAnimation>("CharacterAnimation");
    ComponentRegistry::Register<SpriteSkeleton>("SpriteSkeleton");
    // The character components are all in by now, including CharacterArsenal, which is registered
    // much further up beside the shop and tutorial classes.
    CharacterTemplates::Register();
    CombatTemplates::Register();

    ComponentRegistry::Register<StageRoomPoint>("StageRoomPoint");
    ComponentRegistry::Register<BattleStageProgress>("BattleStageProgress");
    ComponentRegistry::Register<StageBorder>("StageBorder");
    ComponentRegistry::Register<BattleBackground>("BattleBackground");
    ComponentRegistry::Register<BattleBorder>("BattleBorder");
    ComponentRegistry::Register<BattleSpawnEnemies>("BattleSpawnEnemies");
    ComponentRegistry::Register<BattleRoom>("BattleRoom");
    // Follows the same order as the board and the characters: BattleBackground, BattleBorder and
    // the spawning classes come first, then the scenery templates.
    SceneryTemplates::Register();
    ComponentRegistry::Register<ButtonEffects>("ButtonEffects");
    ComponentRegistry::Register<IntVariableUIText>("IntVariableUIText");
    ComponentRegistry::Register<IntVariableUIIcon>("IntVariableUIIcon");
    ComponentRegistry::Register<IntVariableUIProgress>("IntVariableUIProgress");
    ComponentRegistry::Register<IntVariableUIEffect>("IntVariableUIEffect");
    ComponentRegistry::Register<NoticeBanner>("NoticeBanner");
    ComponentRegistry::Register<LocalizedText>("LocalizedText");
    ComponentRegistry::Register<AdaptiveElement>("AdaptiveElement");
    ComponentRegistry::Register<UpdateSafeArea>("UpdateSafeArea");
    // The button is a component and FlexibleUIData on the next line is an asset, so the pair is
    // split between the two registries.
    ComponentRegistry::Register<FlexibleUIButton>("FlexibleUIButton");
    AssetRegistry::RegisterType<FlexibleUIData>("FlexibleUIData");
    ComponentRegistry::Register<AttackButton>("AttackButton");
    // Not the same class as BattleStageProgress above: this one comes from ui, that one from
    // battle. Their strings differ only by the prefix, so take care which one content names.
    ComponentRegistry::Register<StageProgress>("StageProgress");
    ComponentRegistry::Register<CashBar>("CashBar");
    ComponentRegistry::Register<GameManagerStartGame>("GameManagerStartGame");
    ComponentRegistry::Register<GameManagerStageFailed>("GameManagerStageFailed");
    ComponentRegistry::Register<UIView>("UIView");
    ComponentRegistry::Register<NewWeaponCelebration>("NewWeaponCelebration");
    ComponentRegistry::Register<TransitionView>("TransitionView");
    ComponentRegistry::Register<PreloaderView>("PreloaderView");
    ComponentRegistry::Register<InGameView>("InGameView");
    ComponentRegistry::Register<LobbyView>("LobbyView");
    ComponentRegistry::Register<GameControlPanelView>("GameControlPanelView");
    // The view classes above are registered before their templates. TemplateInstance is added only
    // after this call, so it is not yet available by name while these templates are set up.
    ViewTemplates::Register();
    ComponentRegistry::Register<TemplateInstance>("TemplateInstance");
    // Comes last of the ui entries, when both GameControlPanelView and TemplateInstance are
    // registered.
    GameControlPanelTemplate::Register();

    // Another split pair: the agent is a component and the preset is an asset.
    ComponentRegistry::Register<KeshFsmAgent>("KeshFsmAgent");
    AssetRegistry::RegisterType<KeshFsmPreset>("KeshFsmPreset");

    // The last three calls hand over to services, audio and pools, each of which keeps its own
    // list. No group is discovered automatically, so a new one needs a call in this function. Once
    // the last call returns, the full set of names is in place.
    ServiceTypes::Register();
    AudioTypes::Register();
    PoolTypes::Register();
}
