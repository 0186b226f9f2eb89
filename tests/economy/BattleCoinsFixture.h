/*
 * Sets up reward tests in two stages: SetUp creates the data assets, the pool and the control
 * panel, and MakeFlow adds the running game around them. A test then makes enemies, fires their
 * events and lets time pass with Wait. Requested money changes come in through the manager's event
 * and are kept in paid, one entry per request. Panel and View work only after MakeFlow, since game
 * is null until then.
 */
#pragma once
// The play screen's control panel on a raycast canvas, the scene's pool, and the game's flow objects (game,
// game manager with its chests, battle master) against battle data made in the test; every money change
// requested is written down.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleData.h"
#include "battle/BattleMaster.h"
#include "battle/CharacterData.h"
#include "battle/StageData.h"
#include "battle/characters/CharacterMaster.h"
#include "core/Game.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "app/GameTypes.h"
#include "core/Settings.h"
#include "economy/chests/GameManagerChests.h"
#include "economy/coins/CharacterMoney.h"
#include "economy/coins/CoinTemplates.h"
#include "economy/coins/EnemyCoin.h"
#include "platform/Instantiate.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "pools/AsyncPooler.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelTemplate.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"
#include "ui/widgets/WidgetFixture.h"

class BattleCoinsTest : public WidgetTest {
protected:
    static constexpr float TICK = 1.0f / 60.0f;

    void SetUp() override
    {
        WidgetTest::SetUp();
        RegisterGameTypes();
        // A fixed seed makes random draws repeat from run to run.
        Random::InitState(11);
        settings = &AssetRegistry::Create<GameSettings>("GameSettings");
        settings->chestSoundName = "chest_open";
        settings->chestCooldown = 2;
        battle = &AssetRegistry::Create<BattleData>("BattleData");
        battle->rewardCoinReference = AssetReference{CoinTemplates::REWARD_COINS_GUID};
        battle->coinsEffectReference = AssetReference{CoinTemplates::COINS_EFFECT_GUID};
        // The stages are stored in this order, so index 0 gives a chest reward of 40 and index 2
        // gives 100.
        for (int reward : {40, 50, 100}) {
            StageData& stage = AssetRegistry::Create<StageData>("Stage" + std::to_string(reward));
            stage.chestReward = reward;
            battle->stageData.push_back(&stage);
        }
        chests = &Variable("Chests", 0);
        pooler = &SceneObject::Create("AsyncPooler").AddComponent<AsyncPooler>();
        const SceneObject* proto = Resources::Load(GameControlPanelTemplate::PATH);
        // A fatal assertion leaves SetUp here, before a null template could be dereferenced below.
        ASSERT_NE(proto, nullptr);
        Instantiate(*proto, &canvas->gameObject());
    }

    void MakeFlow(int aChests = 0)
    {
        chests->SetValue(aChests);
        // The tree is assembled dormant, so components have their references and children before
        // AddRoot brings it into the scene.
        auto root = SceneObject::CreateDormant("Game");
        root->AddComponent<Settings>()._references = {settings, battle};
        root->AddComponent<Game>().canvas = Ref<Canvas>(canvas);
        auto managerObject = SceneObject::CreateDormant("GameManager");
        manager = &managerObject->AddComponent<GameManager>();
        GameManagerChests& c = managerObject->AddComponent<GameManagerChests>();
        c.chestsCount = chests;
        c.chestOpenEffectReference = AssetReference{CoinTemplates::CHEST_OPEN_EFFECT_GUID};
        auto battleObject = SceneObject::CreateDormant("Battle");
        battleMaster = &battleObject->AddComponent<BattleMaster>();
        // Only ownership moves here. The objects stay where they are, so manager and battleMaster
        // remain usable.
        root->AddChild(std::move(managerObject));
        root->AddChild(std::move(battleObject));
        game = scene->AddRoot(std::move(root)).GetComponent<Game>();
        chestsComponent = manager->GetComponent<GameManagerChests>();
        listening += manager->EventMoneyChange.Connect([this](int aDelta) { paid.push_back(aDelta); });
        Step(1, TICK);
    }

    // An enemy of the given kind reward, standing at aPosition, that pays through CharacterMoney.
    CharacterMaster& MakeEnemy(int aBaseReward, int aLevel, Vector3 aPosition)
    {
        // Counting up gives "Enemy1", "Enemy2" and so on, which keeps the asset names distinct
        // within a test.
        CharacterData& data = AssetRegistry::Create<CharacterData>("Enemy" + std::to_string(++_enemies));
        data.baseRewardAmount = aBaseReward;
        SceneObject& enemy = SceneObject::Create("Enemy");
        enemy.transform().SetPosition(aPosition);
        CharacterMaster& master = enemy.AddComponent<CharacterMaster>();
        master.data = &data;
        master.CallEventSetLevel(aLevel);
        // Added last, when the master already has its data and level.
        enemy.AddComponent<CharacterMoney>();
        return master;
    }

    GameControlPanelController& Panel() const { return *game->menu().Get<GameControlPanelController>(); }
    GameControlPanelView& View() const { return *Panel().view(); }
    // Adding a half rounds to the nearest frame: 0.25 s is 15 frames, which plain truncation could
    // turn into 14 through float error.
    void Wait(float aSeconds) { Step(static_cast<int>(aSeconds / TICK + 0.5f), TICK); }

    // Every reward object alive in the scene, active or waiting in the pool.
    std::vector<EnemyCoin*> RewardObjects() const
    {
        std::vector<EnemyCoin*> found;
        // Passing true includes inactive objects, and every root is searched because this doesn't
        // depend on where the pool keeps its objects.
        for (int i = 0; i < scene->rootCount(); ++i) scene->GetRoot(i)->GetComponentsInChildren<EnemyCoin>(found, true);
        return found;
    }
    EnemyCoin* ActiveReward() const
    {
        // Returns the first active reward even if several are flying, or null when none is. A
        // reward under an inactive parent doesn't count as active.
        for (EnemyCoin* c : RewardObjects())
            if (c->gameObject().activeInHierarchy()) return c;
        return nullptr;
    }
    int Paid() const
    {
        // Requests of zero leave the sum alone but still count in paid.size(), so tests can tell
        // "paid nothing" from "never asked".
        int sum = 0;
        for (int d : paid) sum += d;
        return sum;
    }

    GameSettings* settings = nullptr;
    BattleData* battle = nullptr;
    IntVariable* chests = nullptr;
    AsyncPooler* pooler = nullptr;
    Game* game = nullptr;
    GameManager* manager = nullptr;
    BattleMaster* battleMaster = nullptr;
    GameManagerChests* chestsComponent = nullptr;
    std::vector<int> paid;

private:
    int _enemies = 0;
    // Declared after paid and so destroyed before it, which matters because the connected handler
    // writes to that vector.
    Subscriptions listening;
};
