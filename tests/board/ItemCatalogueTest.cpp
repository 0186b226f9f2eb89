/*
 * Checks the item catalogue: chains of levelled items, the library that looks them up and merges
 * them, and the small rule assets that pick chains, levels, charges and cooldowns. The fixture
 * loads a compact set of JSON documents into AssetRegistry, and the tests then question the linked
 * assets directly, without a board. Purchase counters live on the chains and in Prefs, so a test
 * that needs saved counters writes them before loading. Draws come from SharedRandom, which the
 * tests seed where the exact sequence matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "board/ChainByPercent.h"
#include "board/ContainerChargeSimpleIncrease.h"
#include "board/ContainerCooldownSimpleDecrease.h"
#include "board/ItemChain.h"
#include "board/ItemExtensions.h"
#include "board/ItemLevelProportion.h"
#include "board/ItemLibrary.h"
#include "board/RandomChain.h"
#include "board/RandomItemLevel.h"
#include "app/GameTypes.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"

namespace {

class ItemCatalogueTest : public EngineTest {
protected:
    // The effect is registered under a path, and its guid is then mapped to that path. Both come
    // before LoadCatalogue, because the Swords document refers to the effect by guid.
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterGameTypes();
        Resources::Register("Effects/SwordMerge", [] { return SceneObject::CreateDormant("SwordMerge"); });
        Resources::RegisterGuid("fx-sword", "Effects/SwordMerge");
    }

    // Swords (3 levels) and Axes (2 levels); Box is a container from level 4 that spawns either.
    void LoadCatalogue(std::vector<std::pair<std::string, std::string>> aExtra = {})
    {
        std::vector<std::pair<std::string, std::string>> docs{
            {"Swords", R"({"type": "ItemChain", "id": "sword", "_title": "Swords", "mergeEffectTemplate": "fx-sword",
                "items": [{"sprite": "s1", "_title": "Dagger", "_description": "Short", "generatePrice": 100},
                          {"sprite": "s2", "_title": "Sabre", "generatePrice": 300},
                          {"sprite": "s3", "_title": "Claymore", "generatePrice": 900}]})"},
            {"Axes", R"({"type": "ItemChain", "id": "axe", "_title": "Axes",
                "items": [{"sprite": "a1", "_title": "Hatchet"}, {"sprite": "a2", "_title": "Broad Axe"}]})"},
            {"Box", R"({"type": "ItemChain", "id": "box", "_title": "Boxes", "isContainer": true,
                "spawnChains": ["Swords", "Axes"], "chainChanceCaster": "Pick", "levelChanceCaster": "Proportion",
                "initialChargeCount": 5, "chargeCountCaster": "PlusTwo", "initialCooldown": 60, "cooldownCaster": "MinusTen",
                "items": [{"sprite": "b", "_title": "1"}, {"sprite": "b", "_title": "2"}, {"sprite": "b", "_title": "3"},
                          {"sprite": "b", "_title": "4"}, {"sprite": "b", "_title": "5"}, {"sprite": "b", "_title": "6"}]})"},
            {"Shop", R"({"type": "ItemChain", "id": "shop", "_title": "Shop", "activateLevel": 1, "spawnChains": ["Swords"],
                "chainChanceCaster": "Any", "levelChanceCaster": "Proportion", "items": []})"},
            {"Pick", R"({"type": "ChainByPercent", "chances": [50, 50]})"},
            {"Any", R"({"type": "RandomChain"})"},
            {"Proportion", R"({"type": "ItemLevelProportion"})"},
            {"PlusTwo", R"({"type": "ContainerChargeSimpleIncrease", "increaseByLevel": 2})"},
            {"MinusTen", R"({"type": "ContainerCooldownSimpleDecrease", "decreaseByLevel": 10})"},
            {"Library", R"({"type": "ItemLibrary", "mergeSoundName": "merge", "chains": ["Swords", "Axes", "Box"]})"},
        };
        // The extra documents join the same load as the base ones, so they can name base chains
        // and rules. Order does not matter: Box names Pick, which is listed after it.
        docs.insert(docs.end(), aExtra.begin(), aExtra.end());
        AssetRegistry::LoadDocuments(docs);
        swords = AssetRegistry::Find<ItemChain>("Swords");
        axes = AssetRegistry::Find<ItemChain>("Axes");
        box = AssetRegistry::Find<ItemChain>("Box");
        shop = AssetRegistry::Find<ItemChain>("Shop");
        library = AssetRegistry::Find<ItemLibrary>("Library");
        ASSERT_TRUE(swords && axes && box && shop && library);
    }

    ItemChain* swords = nullptr;
    ItemChain* axes = nullptr;
    ItemChain* box = nullptr;
    ItemChain* shop = nullptr;
    ItemLibrary* library = nullptr;
};

// Returns the message of a failed load, or an empty string when the load succeeds, so a mistake
// that goes unnoticed shows up as a difference from the expected text.
std::string LoadError(const std::vector<std::pair<std::string, std::string>>& aDocs)
{
    try {
        AssetRegistry::LoadDocuments(aDocs);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST_F(ItemCatalogueTest, ChainsAreFoundByIdAndLevelsByNumber)
{
    LoadCatalogue();
    EXPECT_EQ(library->GetChain("sword"), swords);
    EXPECT_EQ(library->GetChain("box"), box);
    EXPECT_EQ(library->GetChain("Swords"), nullptr);  // ids, not asset names
    EXPECT_EQ(library->mergeSoundName, "merge");

    {
        // Captures the log in this block only, so the error counts cover just these lookups. The
        // valid link adds none; the two failed ones bring the total to 2.
        LogCapture log;
        EXPECT_EQ(library->GetChain(ItemLink(axes, 2)), axes);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // A chain the library does not list.
        EXPECT_EQ(library->GetChain(ItemLink(shop, 2)), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't find chain with item with chain id = shop and index = 2"));
        EXPECT_EQ(library->GetChain(ItemLink(nullptr, 1)), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
    }

    EXPECT_EQ(swords->title(), "Swords");
    EXPECT_EQ(swords->levelCount(), 3);
    // Levels count from 1 while the items array counts from 0, so level 1 is items[0]. Levels 0
    // and 4 lie just outside the three swords and give an empty title.
    EXPECT_EQ(swords->GetItemTitle(1), "Dagger");
    EXPECT_EQ(swords->GetItemDescription(1), "Short");
    EXPECT_EQ(swords->GetItemTitle(3), "Claymore");
    EXPECT_EQ(swords->GetItemDescription(3), "");
    EXPECT_EQ(swords->GetItemTitle(0), "");
    EXPECT_EQ(swords->GetItemTitle(4), "");
    EXPECT_EQ(axes->items[0].generatePrice, 100);  // the default price
    EXPECT_FALSE(swords->isContainer);
    // Swords does not set the field, so this is the default. Box relies on the same default to
    // become a container at level 4.
    EXPECT_EQ(swords->activateLevel, 4);
}

TEST_F(ItemCatalogueTest, EqualItemsMergeIntoTheNextLevelAndTheTopLevelMergesIntoNothing)
{
    // A second chain with the id "sword" but two levels instead of three. It separates comparison
    // by id from comparison by asset.
    LoadCatalogue({{"OtherSwords", R"({"type": "ItemChain", "id": "sword", "_title": "Swords again",
                        "items": [{"sprite": "x", "_title": "x"}, {"sprite": "y", "_title": "y"}]})"}});
    auto* otherSwords = AssetRegistry::Find<ItemChain>("OtherSwords");
    struct Case {
        const char* what;
        ItemLink a, b;
        bool valid;
        ItemLink next;
    };
    // Two items merge when their chain ids and levels agree, and the first one's chain then
    // supplies the next level. So swords 2 with otherSwords 2 gives swords 3, while the reverse
    // order gives nothing, because otherSwords ends at level 2.
    const Case cases[] = {
        {"level 1 pair", {swords, 1}, {swords, 1}, true, {swords, 2}},
        {"level 2 pair", {swords, 2}, {swords, 2}, true, {swords, 3}},
        {"top level pair", {swords, 3}, {swords, 3}, false, {}},
        {"other chain, same level", {swords, 1}, {axes, 1}, false, {}},
        {"same chain, other level", {swords, 1}, {swords, 2}, false, {}},
        {"no chain", {nullptr, 1}, {nullptr, 1}, false, {}},
        {"one without chain", {swords, 1}, {nullptr, 1}, false, {}},
        {"same id, other asset: the first item's chain", {swords, 2}, {otherSwords, 2}, true, {swords, 3}},
        {"same id, other asset, its top level", {otherSwords, 2}, {swords, 2}, false, {}},
        {"level outside the chain", {axes, 5}, {axes, 5}, false, {}},
    };
    for (const Case& c : cases) {
        const MergeResult r = library->GetMergeResult(c.a, c.b);
        EXPECT_EQ(r.IsValid(), c.valid) << c.what;
        if (c.valid) {
            // Fatal, because the next line reads items[0].
            ASSERT_EQ(r.items.size(), 1u) << c.what;
            EXPECT_EQ(r.items[0], c.next) << c.what;
        }
    }
    // The effect is the first item's chain's, and comes with the top-level answer as well.
    EXPECT_EQ(library->GetMergeResult({swords, 1}, {swords, 1}).mergeEffectTemplate.guid, "fx-sword");
    EXPECT_EQ(library->GetMergeResult({swords, 3}, {swords, 3}).mergeEffectTemplate.guid, "fx-sword");
    EXPECT_EQ(library->GetMergeResult({axes, 1}, {axes, 1}).mergeEffectTemplate.guid, "");
    // Items that do not match carry no effect at all, unlike a top-level pair, which matches but
    // has nowhere to go.
    EXPECT_EQ(library->GetMergeResult({swords, 1}, {axes, 1}).mergeEffectTemplate.guid, "");

    // The assets differ, but id and level are equal, which is enough.
    EXPECT_TRUE(ItemExtensions::Compare({swords, 2}, {otherSwords, 2}));
    // A result becomes valid with its first item that has a chain. An empty entry and a link
    // without a chain may both be added but do not count.
    MergeResult manual;
    manual.Add(std::nullopt);
    manual.Add(ItemLink(nullptr, 1));
    EXPECT_FALSE(manual.IsValid());
    manual.Add(ItemLink(axes, 1));
    EXPECT_TRUE(manual.IsValid());
}

TEST_F(ItemCatalogueTest, EachPurchaseMakesTheNextOneAtThatIndexTwelvePercentDearer)
{
    LoadCatalogue();
    struct Case {
        int purchases;
        int price;  // of Swords index 0, base 100
    };
    // The price is the base times 1.12 to the number of purchases, rounded to the nearest integer:
    // ten purchases give 310.58, so 311, and twenty give 964.63, so 965.
    const Case cases[] = {{0, 100}, {1, 112}, {2, 125}, {3, 140}, {10, 311}, {20, 965}};
    int bought = 0;
    for (const Case& c : cases) {
        // The purchases add up from row to row, so the rows must be in ascending order.
        while (bought < c.purchases) {
            swords->IncreaseSpawnCount(0);
            ++bought;
        }
        EXPECT_EQ(swords->GetPrice(0), c.price) << c.purchases << " purchases";
    }
    EXPECT_EQ(swords->GetPrice(1), 300);  // other indices keep their price
    EXPECT_EQ(swords->GetPrice(2), 900);

    // A spawner prices from its first spawn chain's items, with its own counters.
    EXPECT_EQ(shop->GetPrice(1), 300);
    shop->IncreaseSpawnCount(1);
    EXPECT_EQ(shop->GetPrice(1), 336);
    EXPECT_EQ(swords->GetPrice(1), 300);
}

TEST_F(ItemCatalogueTest, PricesSaturateAtTheIntRange)
{
    // Written before the load, because a chain reads its saved counters when it is loaded. The
    // numbers are the counts for index 0 and index 1.
    Prefs::Store().SetString("Worn_spawnCount", "2147483647 300");
    LoadCatalogue({{"Crown", R"({"type": "ItemChain", "id": "crown", "_title": "Crowns",
                        "items": [{"sprite": "c", "_title": "Crown", "generatePrice": 2000000000},
                                  {"sprite": "c", "_title": "Crown", "generatePrice": 2147483647}]})"},
                   {"Worn", R"({"type": "ItemChain", "id": "worn", "_title": "Worn",
                        "items": [{"sprite": "w", "_title": "w", "generatePrice": 8300000},
                                  {"sprite": "w", "_title": "w", "generatePrice": 8300000}]})"}});
    auto* crown = AssetRegistry::Find<ItemChain>("Crown");
    auto* worn = AssetRegistry::Find<ItemChain>("Worn");
    EXPECT_EQ(crown->GetPrice(0), 2000000000);
    crown->IncreaseSpawnCount(0);
    EXPECT_EQ(crown->GetPrice(0), INT_MAX);  // 2.24e9 does not fit
    // The base price is already the largest int, so no purchase is needed to reach the limit.
    EXPECT_EQ(crown->GetPrice(1), INT_MAX);

    // After 300 purchases the factor is about 5.8e14, which takes the price to about 4.8e21, far
    // beyond an int.
    EXPECT_EQ(worn->GetPrice(1), INT_MAX);  // 1.12^300 overflows the float itself
    // With a count of INT_MAX the power leaves the float range altogether, and the price still
    // ends at INT_MAX.
    EXPECT_EQ(worn->GetPrice(0), INT_MAX);
    // The counter stops at the top instead of wrapping to a negative count (and a tiny price).
    worn->IncreaseSpawnCount(0);
    EXPECT_EQ(worn->GetSpawnCount(0), INT_MAX);
    EXPECT_EQ(worn->GetPrice(0), INT_MAX);
    EXPECT_EQ(Prefs::Store().GetString("Worn_spawnCount", ""), "2147483647 300");
}

TEST_F(ItemCatalogueTest, AnIndexWithoutAnItemHasNoPrice)
{
    LoadCatalogue();
    LogCapture log;
    // One index below the range, the first one past the three swords, and one far outside. Each
    // asks HasPrice and GetPrice, and the three rounds log three errors in total.
    for (int index : {-1, 3, 100}) {
        EXPECT_FALSE(swords->HasPrice(index)) << index;
        EXPECT_EQ(swords->GetPrice(index), 0) << index;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(swords->HasPrice(2));
    // Shop is bounded by the chain it sells, not by its own empty items list, so its last priced
    // index is 2.
    EXPECT_FALSE(shop->HasPrice(3));  // Swords has three levels
    EXPECT_TRUE(shop->HasPrice(2));
}

TEST_F(ItemCatalogueTest, SpawnCountersGrowOnDemandAndAreSavedUnderTheChainsName)
{
    // Saved counters must be in the store before LoadCatalogue, which is when the chain picks them
    // up.
    Prefs::Store().SetString("Daggers_spawnCount", "2 0 5");
    Prefs::Store().SetString("Empty_spawnCount", "");
    LoadCatalogue({{"Daggers", R"({"type": "ItemChain", "id": "dagger", "_title": "Daggers",
                        "items": [{"sprite": "d", "_title": "d"}, {"sprite": "d", "_title": "d"},
                                  {"sprite": "d", "_title": "d", "generatePrice": 1000}]})"},
                   {"Empty", R"({"type": "ItemChain", "id": "empty", "_title": "Empty", "items": [], "spawnChains": ["Daggers"]})"}});
    auto& store = Prefs::Store();

    // Counters (0, 3, 1) are stored as "0 3 1".
    for (int i = 0; i < 3; ++i) swords->IncreaseSpawnCount(1);
    swords->IncreaseSpawnCount(2);
    EXPECT_EQ(swords->spawnCounts(), (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(store.GetString("Swords_spawnCount", ""), "0 3 1");

    // Reading an index grows the counters with zeros but saves nothing.
    EXPECT_EQ(axes->GetSpawnCount(7), 0);
    // Index 7 needs eight counters, although the chain has two items: the list grows to the index
    // asked for, not to the number of levels.
    EXPECT_EQ(axes->spawnCounts(), std::vector<int>(8, 0));
    EXPECT_FALSE(store.HasKey("Axes_spawnCount"));
    // Counting a purchase saves at once.
    box->IncreaseSpawnCount(2);
    // The skipped indices 0 and 1 are written as zeros, so a position in the string is the item
    // index.
    EXPECT_EQ(store.GetString("Box_spawnCount", "?"), "0 0 1");

    // Saved counters come back when the chain loads.
    auto* daggers = AssetRegistry::Find<ItemChain>("Daggers");
    EXPECT_EQ(daggers->spawnCounts(), (std::vector<int>{2, 0, 5}));
    // Two saved purchases on the default price: 100 × 1.12² = 125.44.
    EXPECT_EQ(daggers->GetPrice(0), 125);
    EXPECT_EQ(daggers->GetPrice(2), 1762);  // 1.12^5 × 1000 = 1762.34
    EXPECT_TRUE(AssetRegistry::Find<ItemChain>("Empty")->spawnCounts().empty());

    // A negative index counts nothing and writes nothing.
    LogCapture log;
    EXPECT_EQ(axes->GetSpawnCount(-1), 0);
    axes->IncreaseSpawnCount(-1);
    EXPECT_FALSE(store.HasKey("Axes_spawnCount"));
    // Reading and counting at -1 together log a single error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ItemCatalogueTest, ContainerChargesAndCooldownGrowWithTheLevel)
{
    LoadCatalogue();
    struct Case {
        int level;
        int charges;
        int cooldown;
    };
    // Activation at level 4: the rules see level − 4, and take one step off their own argument.
    const Case cases[] = {{4, 3, 70}, {5, 5, 60}, {6, 7, 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(box->GetContainerMinCharges(c.level), c.charges) << c.level;
        EXPECT_EQ(box->GetCooldown(c.level), c.cooldown) << c.level;
    }
    // A chain that is not a container answers -1 to both questions.
    EXPECT_EQ(swords->GetContainerMinCharges(4), -1);
    EXPECT_EQ(swords->GetCooldown(4), -1);

    ContainerChargeSimpleIncrease huge;
    // Several steps of INT_MAX leave the int range, so the results must stop at its ends. For the
    // cooldown, 0 − 4 × 2147483647 would otherwise wrap to an ordinary-looking number.
    huge.increaseByLevel = INT_MAX;
    EXPECT_EQ(huge.GetChargeCount(5, 10), INT_MAX);
    ContainerCooldownSimpleDecrease steep;
    steep.decreaseByLevel = INT_MAX;
    EXPECT_EQ(steep.GetCooldown(5, 0), INT_MIN);
}

TEST_F(ItemCatalogueTest, AContainerSpawnsASpawnChainsItemOfItsOwnLevel)
{
    // AxeBox has a zero chance for Swords, so it picks Axes, which ends at level 2 while AxeBox
    // itself goes to 3. Broken pairs three spawn chains with the two chances of Pick.
    LoadCatalogue({{"AxeBox", R"({"type": "ItemChain", "id": "axebox", "_title": "Axe boxes", "activateLevel": 1,
                        "spawnChains": ["Swords", "Axes"], "chainChanceCaster": "OnlyAxes", "levelChanceCaster": "AnyLevel",
                        "items": [{"sprite": "b", "_title": "1"}, {"sprite": "b", "_title": "2"}, {"sprite": "b", "_title": "3"}]})"},
                   {"OnlyAxes", R"({"type": "ChainByPercent", "chances": [0, 1]})"},
                   {"Broken", R"({"type": "ItemChain", "id": "broken", "_title": "Broken", "activateLevel": 1,
                        "spawnChains": ["Swords", "Axes", "Box"], "chainChanceCaster": "Pick", "levelChanceCaster": "AnyLevel",
                        "items": []})"},
                   {"AnyLevel", R"({"type": "RandomItemLevel"})"}});
    std::set<const ItemChain*> chains;
    // With even chances, 200 draws make it practically certain that both chains turn up.
    for (int i = 0; i < 200; ++i) {
        const auto link = box->GetNextSpawnObject(2);
        // Fatal, because the link is dereferenced right after it.
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->level, 2);
        chains.insert(link->chain);
    }
    EXPECT_EQ(chains, (std::set<const ItemChain*>{swords, axes}));

    // The shop sells its spawn chain's item at the hidden spawner's level.
    const auto bought = shop->GetNextSpawnObject(3);
    ASSERT_TRUE(bought.has_value());
    // The level passed in decides the result: level 3 of Swords, whatever the proportion rule
    // draws.
    EXPECT_EQ(*bought, ItemLink(swords, 3));

    // The level rule is asked even though its answer is not used: it draws from the shared generator.
    SharedRandom::Seed(5);
    const int untouched = SharedRandom::Next(0, 1000000);
    SharedRandom::Seed(5);
    shop->GetNextSpawnObject(3);
    EXPECT_NE(SharedRandom::Next(0, 1000000), untouched);

    LogCapture log;
    // Without both rules: nothing, quietly.
    EXPECT_FALSE(swords->GetNextSpawnObject(2).has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Three chains, two chances: the chain rule yields nothing.
    EXPECT_FALSE(AssetRegistry::Find<ItemChain>("Broken")->GetNextSpawnObject(1).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetNextSpawnObject: can't get next chain"));
    // The picked chain has no such level: no link to an item that cannot exist.
    auto* axeBox = AssetRegistry::Find<ItemChain>("AxeBox");
    // The same chain works at level 2, so the failure at level 3 comes from the length of Axes and
    // not from the rule.
    EXPECT_EQ(axeBox->GetNextSpawnObject(2), ItemLink(axes, 2));
    EXPECT_FALSE(axeBox->GetNextSpawnObject(3).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "chain axe has no level 3"));
}

TEST_F(ItemCatalogueTest, CastersPickAsTheirRulesSay)
{
    // The levels sum to 6, and the weights are 3/6, 2/6 and 1/6 of 100 rounded down, the largest
    // for the lowest level.
    EXPECT_EQ(ItemLevelProportion::Weights({1, 2, 3}), (std::vector<int>{50, 33, 16}));
    EXPECT_EQ(ItemLevelProportion::Weights({1}), (std::vector<int>{100}));
    EXPECT_TRUE(ItemLevelProportion::Weights({}).empty());

    // A fixed seed makes the sample repeatable.
    SharedRandom::Seed(31);
    ItemLevelProportion proportion;
    int counts[4] = {};
    // Counters are indexed by level, so slot 0 must stay empty: the rule may not return a level
    // that is not in the list.
    for (int i = 0; i < 30000; ++i) ++counts[proportion.GetLevel({1, 2, 3})];
    EXPECT_EQ(counts[0], 0);
    // The divisor is 99 because rounding down leaves 50 + 33 + 16. The tolerance is about five
    // standard deviations for 30000 draws.
    EXPECT_NEAR(counts[1] / 30000.0, 50.0 / 99, 0.015);
    EXPECT_NEAR(counts[2] / 30000.0, 33.0 / 99, 0.015);
    EXPECT_NEAR(counts[3] / 30000.0, 16.0 / 99, 0.015);
    EXPECT_EQ(proportion.GetLevel({}), 0);
    EXPECT_EQ(proportion.GetLevel({0}), 0);  // a zero sum gives no weight, not a crash

    RandomItemLevel anyLevel;
    // An empty list gives -1 here but 0 from the proportion rule, so a caller cannot test for one
    // common value.
    EXPECT_EQ(anyLevel.GetLevel({}), -1);
    std::set<int> levels;
    for (int i = 0; i < 200; ++i) levels.insert(anyLevel.GetLevel({4, 5, 6}));
    EXPECT_EQ(levels, (std::set<int>{4, 5, 6}));

    ItemChain a, b;
    RandomChain anyChain;
    EXPECT_EQ(anyChain.GetChain({}), nullptr);
    EXPECT_EQ(anyChain.GetChain({&a}), &a);
    ChainByPercent byPercent;
    // The chances need not add up to 100. A zero chance excludes the first chain, so the pick is
    // certain.
    byPercent.chances = {0, 10};
    EXPECT_EQ(byPercent.GetChain({&a, &b}), &b);
    // Three chains with two chances do not match up, and the rule returns no chain instead of
    // guessing. This is the case behind the "can't get next chain" error.
    EXPECT_EQ(byPercent.GetChain({&a, &b, &a}), nullptr);

    ContainerChargeSimpleIncrease plus;
    plus.increaseByLevel = 2;
    ContainerCooldownSimpleDecrease minus;
    minus.decreaseByLevel = 15;
    // The description is built from the field, so the 2 set above appears in the text, as does the
    // 15 for the cooldown rule.
    EXPECT_EQ(plus.GetInfo(), "За каждый уровень контейнера прибавляем по 2");
    EXPECT_EQ(minus.GetInfo(), "За каждый уровень контейнера отнимаем по 15");
    EXPECT_EQ(anyChain.GetInfo(), "Вернет рандомную цепочку из списка");
    EXPECT_EQ(byPercent.GetInfo(), "Вернет рандомную цепочку из списка в соответствии с заданным шансом");
    EXPECT_EQ(anyLevel.GetInfo(), "Вернет случайный уровень из списка доступных");
    EXPECT_EQ(proportion.GetInfo(),
              "Вернет случайный уровень из списка доступных но в зависимости от уровня (у более низких уровней больше шанс)");
}

TEST_F(ItemCatalogueTest, ContentMistakesStopTheLoadWithTheirPlace)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> docs;
        const char* message;
    };
    // A message names the document, then the place inside it as a slash path, then the problem:
    // /items/0 is the first item and a lone slash is the document's root. In the first case Grow
    // does exist but has the wrong type, so the lookup reports both the type and the name.
    const Case cases[] = {
        {"a rule of the wrong kind",
         {{"Chain1", R"({"type": "ItemChain", "id": "c", "_title": "C", "chainChanceCaster": "Grow", "items": []})"},
          {"Grow", R"({"type": "ContainerChargeSimpleIncrease"})"}},
         "Chain1.json: /chainChanceCaster: no asset of type IChainChance named \"Grow\""},
        {"a level without a sprite",
         {{"Chain2", R"({"type": "ItemChain", "id": "c", "_title": "C", "items": [{"_title": "x"}]})"}},
         "Chain2.json: /items/0: missing required field \"sprite\""},
        {"a chain without an id", {{"Chain3", R"({"type": "ItemChain", "_title": "C", "items": []})"}},
         "Chain3.json: /: missing required field \"id\""},
        {"a library naming a rule as a chain",
         {{"Library", R"({"type": "ItemLibrary", "chains": ["Any"]})"}, {"Any", R"({"type": "RandomChain"})"}},
         "Library.json: /chains/0: no asset of type ItemChain named \"Any\""},
        {"an unknown field", {{"Chain4", R"({"type": "ItemChain", "id": "c", "_title": "C", "items": [], "price": 3})"}},
         "Chain4.json: /: unknown field \"price\""},
    };
    // Each case names its own assets: a failed load leaves what it constructed behind.
    for (const Case& c : cases) EXPECT_EQ(LoadError(c.docs), c.message) << c.what;
}
