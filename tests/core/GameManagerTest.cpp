/*
 * Checks the manager that other systems use to announce money, energy and level events and to ask
 * whether something is affordable. The fixture wires it to two integer assets and an in-memory
 * store, so values and saves stay inside the test. Announcing a change and applying it are
 * separate paths: the CallEvent methods leave the money value alone, while AddMoney alters and
 * saves it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "persistence/IntVariable.h"
#include "platform/DataAsset.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace {
class GameManagerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Keeps the writes made through the variables in memory, away from a save on disk. It has
        // to be in place before the variables are created and used.
        Prefs::Use(std::make_unique<MemoryPrefsStore>());
        money = &AssetRegistry::Create<IntVariable>("Money");
        energy = &AssetRegistry::Create<IntVariable>("Energy");
        auto& obj = SceneObject::Create("GameManager");
        // Kept inactive while the fields are assigned, so that the manager wakes with money and
        // energy already set.
        obj.SetActive(false);
        manager = &obj.AddComponent<GameManager>();
        manager->money = money;
        manager->energy = energy;
        obj.SetActive(true);
    }

    IntVariable* money = nullptr;
    IntVariable* energy = nullptr;
    GameManager* manager = nullptr;
};
} // namespace

TEST_F(GameManagerTest, MoneyChangeRaisesTheRequestWithItsAmountThenTheChanged)
{
    Subscriptions listening;
    std::vector<std::string> seen;
    // The Changed handler is connected before the Change handler on purpose: the expected order
    // must then come from the manager, not from the order of subscription.
    listening += manager->EventMoneyChanged.Connect([&] { seen.push_back("changed"); });
    listening += manager->EventMoneyChange.Connect([&](int v) { seen.push_back("change " + std::to_string(v)); });
    listening += manager->EventEnergyChanged.Connect([&] { seen.push_back("energy changed"); });
    listening += manager->EventEnergyChange.Connect([&](int v) { seen.push_back("energy change " + std::to_string(v)); });

    manager->CallEventMoneyChange(-30);
    manager->CallEventEnergyChange(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"change -30", "changed", "energy change 2", "energy changed"}));
    EXPECT_EQ(money->Value(), 0);  // applying the change is the money handler's job, not the hub's
}

TEST_F(GameManagerTest, EachEventIsRaisedWhenItHasSubscribersEvenIfItsPartnerHasNone)
{
    Subscriptions listening;
    int changed = 0;
    int energyChanged = 0;
    listening += manager->EventMoneyChanged.Connect([&] { ++changed; });
    listening += manager->EventEnergyChanged.Connect([&] { ++energyChanged; });
    // Nobody listens to EventMoneyChange here. The paired Changed event must still go out, so the
    // manager may not tie one to the other's subscribers.
    manager->CallEventMoneyChange(5);
    manager->CallEventEnergyChange(-1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(energyChanged, 1);

    std::vector<std::string> seen;
    listening += manager->EventStartGame.Connect([&] { seen.push_back("start"); });
    listening += manager->EventPrepareLevel.Connect([&] { seen.push_back("prepare"); });
    listening += manager->EventLevelPrepared.Connect([&] { seen.push_back("prepared"); });
    listening += manager->EventAddChest.Connect([&] { seen.push_back("chest"); });
    listening += manager->EventStageFailed.Connect([&] { seen.push_back("failed"); });
    manager->CallEventStartGame();
    manager->CallEventPrepareLevel();
    manager->CallEventLevelPrepared();
    manager->CallEventAddChest();
    manager->CallEventStageFailed();
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "prepare", "prepared", "chest", "failed"}));
}

TEST_F(GameManagerTest, HasMoneyAndHasEnergyAcceptEquality)
{
    struct Case {
        int value;
        int asked;
        bool expected;
    };
    // The third column is value >= asked: 100 covers 100 but not 101, and a negative request such
    // as -3 passes with 5. Both variables get the same value, so one table serves both methods.
    const Case cases[] = {{100, 99, true}, {100, 100, true}, {100, 101, false}, {0, 0, true}, {0, 1, false}, {5, -3, true}};
    for (const Case& c : cases) {
        money->SetValue(c.value);
        energy->SetValue(c.value);
        EXPECT_EQ(manager->HasMoney(c.asked), c.expected) << c.value << " vs " << c.asked;
        EXPECT_EQ(manager->HasEnergy(c.asked), c.expected) << c.value << " vs " << c.asked;
    }
    // An unassigned variable means no, even for a request of 0 that a real balance of 0 would
    // satisfy.
    manager->money = nullptr;
    manager->energy = nullptr;
    EXPECT_FALSE(manager->HasMoney(0));
    EXPECT_FALSE(manager->HasEnergy(0));
}

TEST_F(GameManagerTest, AddMoneySaturatesAtTheThirtyTwoBitLimitsAndSaves)
{
    struct Case {
        int start;
        int delta;
        int expected;
    };
    // INT_MAX - 5 plus 6 would overflow and stops at INT_MAX; INT_MIN + 1 minus 2 stops at
    // INT_MIN. INT_MAX plus INT_MIN is exactly -1 and must come through unclamped, so only the
    // final sum may be limited, not the operands.
    const Case cases[] = {
        {100, -30, 70},
        {INT_MAX - 5, 5, INT_MAX},
        {INT_MAX - 5, 6, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 1, -2, INT_MIN},
        {INT_MAX, INT_MIN, -1},
        {0, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        money->SetValue(c.start);
        manager->AddMoney(c.delta);
        EXPECT_EQ(money->Value(), c.expected) << c.start << " + " << c.delta;
    }
    // The last case ends at INT_MIN, so the store must hold that. The key is the asset's name
    // followed by _value, and the default 0 would mean that nothing was saved.
    EXPECT_EQ(Prefs::Store().GetInt("Money_value", 0), INT_MIN);
}

TEST_F(GameManagerTest, FirstFrameAimsAtSixtyFramesASecond)
{
    // Starts from a different rate, so the 60 below can only have been set during the step.
    Time::SetTargetFrameRate(30);
    Step();
    EXPECT_EQ(Time::targetFrameRate(), 60);
}
