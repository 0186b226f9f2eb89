/*
 * Loads the real data assets from the content directory and compares them with expected values
 * written out by hand here: prices, titles, sprites, sounds, merges, spawns and container
 * settings. The shared fixture registers the game types, loads the data directory and looks up the
 * two libraries and three chains that the tests then read. Because the expected side is written by
 * hand, a deliberate change to the content needs the matching change here. One test also raises
 * the shop's purchase counters, and the last one loads the main scene's settings and expects the
 * same library objects back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/WeaponLibrary.h"
#include "board/ItemChain.h"
#include "board/ItemLibrary.h"
#include "app/GameTypes.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "platform/DataAsset.h"
#include "platform/SceneLoader.h"
#include "support/EngineFixture.h"
#include "util/MoneyMath.h"
#include "util/Strings.h"
#include "platform/Text.h"

namespace {

const std::string CONTENT = std::string(FB_SOURCE_DIR) + "/content";
// Indexed from 0, while chain levels count from 1: level 3 costs the entry at index 2, 15000. The
// weapon chain and the shop chain are both held to this one table.
const int WEAPON_PRICES[] = {500, 5600, 15000, 27000, 41000, 100000, 185000, 400000, 1200000, 3600000, 10800000, 32400000};
const char* const WEAPON_TITLES[] = {"Slingshot",        "Short Bow",   "Hunting Bow", "Crossbow",
                                     "Repeater Crossbow", "Flintlock Pistol", "Blunderbuss", "Ember Wand",
                                     "Frost Staff",      "Storm Staff", "Sun Cannon",  "Dragon's Breath"};

class ShippedCatalogueTest : public EngineTest {
protected:
    // The types are registered before the directory is loaded, since the assets are built from
    // them. A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
    // use these pointers without checking them again.
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterGameTypes();
        AssetRegistry::LoadDirectory(CONTENT + "/data");
        library = AssetRegistry::Find<ItemLibrary>("ItemLibrary");
        weapons = AssetRegistry::Find<WeaponLibrary>("WeaponLibrary");
        ASSERT_NE(library, nullptr);
        ASSERT_NE(weapons, nullptr);
        weapon = library->GetChain("weapon");
        shop = library->GetChain("weapon_shop");
        crate = library->GetChain("crate");
        ASSERT_TRUE(weapon && shop && crate);
    }

    ItemLibrary* library = nullptr;
    WeaponLibrary* weapons = nullptr;
    ItemChain* weapon = nullptr;
    ItemChain* shop = nullptr;
    ItemChain* crate = nullptr;
};

} // namespace

TEST_F(ShippedCatalogueTest, EveryChainHasAUniqueIdAndEveryLevelASpriteThatExists)
{
    std::set<std::string> ids;
    for (const ItemChain* chain : library->chains) {
        ASSERT_NE(chain, nullptr);
        // A set's insert reports false in its second field when the value was already there, which
        // is how a repeated id shows up.
        EXPECT_TRUE(ids.insert(chain->id).second) << "duplicate chain id " << chain->id;
        EXPECT_FALSE(chain->title().empty()) << chain->id;
        for (int level = 1; level <= chain->levelCount(); ++level) {
            const ItemData& item = *chain->GetItemData(level);
            // The asset holds a bare name without folder or extension, so a typo would load
            // without complaint; looking for the file on disk is what catches it.
            EXPECT_TRUE(std::filesystem::is_regular_file(CONTENT + "/sprites/" + item.sprite + ".svg"))
                << chain->id << " level " << level << ": " << item.sprite;
            EXPECT_TRUE(Strings::Has(item.title())) << chain->id << " level " << level << ": " << item.title();
            EXPECT_TRUE(Strings::Has(item.description())) << chain->id << " level " << level << ": " << item.description();
            EXPECT_GE(item.generatePrice, 0) << chain->id << " level " << level;
        }
    }
    // The whole set is compared, so a new chain fails here until its id is added, just as a
    // missing one does.
    EXPECT_EQ(ids, (std::set<std::string>{"weapon", "weapon_shop", "crate"}));
    EXPECT_FALSE(library->mergeSoundName.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(CONTENT + "/audio/" + library->mergeSoundName + ".wav"));
}

TEST_F(ShippedCatalogueTest, TheWeaponChainCarriesTheWeaponLibraryLevelByLevel)
{
    // The size checks are fatal because the loop below indexes both lists up to 11.
    ASSERT_EQ(weapon->levelCount(), 12);
    ASSERT_EQ(weapons->weapons.size(), 12u);
    EXPECT_FALSE(weapon->isContainer);
    for (int i = 0; i < 12; ++i) {
        const ItemData& item = weapon->items[static_cast<std::size_t>(i)];
        // Two digits with a leading zero: i = 8 gives "09" and i = 9 gives "10". Asset names and
        // sprite names share this number.
        const std::string number = Format("{0}{1}", i + 1 < 10 ? "0" : "", i + 1);
        const std::string sprite = "weapons/weapon_" + number;
        ASSERT_NE(item.weaponData, nullptr) << i;
        // Pointers are compared, so the item must refer to the very object in the library and not
        // to an equal copy. The position in both lists has to agree, because GetWeaponLevel below
        // answers with that index, counted from 0.
        EXPECT_EQ(item.weaponData, weapons->weapons[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(weapons->GetWeaponLevel(item.weaponData), i);
        EXPECT_EQ(item.weaponData->name(), "WeaponData_" + number);
        EXPECT_EQ(item.sprite, sprite);
        EXPECT_EQ(item.weaponData->weaponSpriteReference, sprite);
        // The board's item and the weapon share their string-table keys.
        EXPECT_EQ(Strings::Get(item.title()), WEAPON_TITLES[i]);
        EXPECT_EQ(item.weaponData->title, item.title());
        EXPECT_EQ(item.weaponData->description, item.description());
        EXPECT_EQ(item.generatePrice, WEAPON_PRICES[i]);
        EXPECT_TRUE(std::filesystem::is_regular_file(CONTENT + "/audio/" + item.weaponData->shootSoundName + ".wav"))
            << i << ": " << item.weaponData->shootSoundName;
    }
    EXPECT_EQ(weapons->LastWeaponLevel(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(CONTENT + "/audio/" + weapons->weaponEquipSoundName + ".wav"));

    // Two equal weapons merge into the next; the last weapon merges into nothing.
    for (int level = 1; level < 12; ++level) {
        const MergeResult r = library->GetMergeResult({weapon, level}, {weapon, level});
        // Fatal, because the next line reads the first result item.
        ASSERT_TRUE(r.IsValid()) << level;
        EXPECT_EQ(r.items[0], ItemLink(weapon, level + 1));
    }
    EXPECT_FALSE(library->GetMergeResult({weapon, 12}, {weapon, 12}).IsValid());
}

TEST_F(ShippedCatalogueTest, TheShopSellsWeaponsAtTheLevelItIsAskedFor)
{
    EXPECT_EQ(shop->spawnChains, std::vector<ItemChain*>{weapon});
    EXPECT_NE(shop->chainChanceCaster, nullptr);
    EXPECT_NE(shop->levelChanceCaster, nullptr);
    for (int level = 1; level <= 12; ++level) {
        // The spawn takes a level counted from 1 and the price an index counted from 0: level 3 is
        // sold at GetPrice(2), 15000.
        EXPECT_EQ(shop->GetNextSpawnObject(level), ItemLink(weapon, level)) << level;
        EXPECT_EQ(shop->GetPrice(level - 1), WEAPON_PRICES[level - 1]) << level;
    }
}

TEST_F(ShippedCatalogueTest, BuyingMergingAndSellingNeverPays)
{
    // A sale pays the sold item's share of its own chain's price (the weapon chain's counters never grow).
    const GameSettings* settings = AssetRegistry::Find<GameSettings>("GameSettings");
    ASSERT_NE(settings, nullptr);
    // Takes a level counted from 1 and reads the weapon chain, never the shop, so purchases
    // counted on the shop cannot raise what a sale pays.
    auto sale = [&](int aLevel) { return MoneyMath::Percent(weapon->GetPrice(aLevel - 1), settings->itemSellPricePercent); };
    // This loop has to run before any purchase is counted. It charges both items at the first
    // price, although the second really costs more, so it tests the cheapest way to get two.
    for (int n = 1; n < 12; ++n) {
        const int twoBought = MoneyMath::Multiply(shop->GetPrice(n - 1), 2);
        EXPECT_GT(twoBought, sale(n + 1)) << "two of level " << n << " against one of level " << (n + 1);
        EXPECT_GT(shop->GetPrice(n - 1), sale(n)) << "selling a level " << n << " just bought";
    }
    EXPECT_GT(shop->GetPrice(11), sale(12));

    // The same over longer climbs: the first 2^d items of level n bought (each purchase dearer than the last)
    // cost more than the level n + d item they merge into sells for. Each level has its own counter, so one
    // run of purchases per level covers every d.
    for (int n = 1; n < 12; ++n) {
        // Level 1 climbs to level 12 with 2^11 = 2048 purchases at rising prices, a sum that can
        // pass the range of int.
        long long spent = 0;
        int bought = 0;
        for (int d = 1; n + d <= 12; ++d) {
            // The count carries over from one d to the next: 2 purchases for d = 1, 2 more to
            // reach 4 for d = 2, then 4 more to reach 8. The price is read before the counter
            // rises, so the first item costs the base price.
            while (bought < (1 << d)) {
                spent += shop->GetPrice(n - 1);
                shop->IncreaseSpawnCount(n - 1);
                ++bought;
            }
            EXPECT_GT(spent, sale(n + d)) << bought << " of level " << n;
        }
    }
    EXPECT_EQ(weapon->GetPrice(0), WEAPON_PRICES[0]);  // the purchases counted on the shop, not on the weapons
}

TEST_F(ShippedCatalogueTest, CratesAreContainersWhoseChargesAndCooldownImproveWithTheLevel)
{
    ASSERT_EQ(crate->levelCount(), 3);
    EXPECT_TRUE(crate->isContainer);
    EXPECT_EQ(crate->activateLevel, 1);
    struct Case {
        int level;
        int charges;
        int cooldown;
    };
    // Each level adds two charges and takes 60 off the cooldown.
    const Case cases[] = {{1, 3, 360}, {2, 5, 300}, {3, 7, 240}};
    for (const Case& c : cases) {
        EXPECT_EQ(crate->items[static_cast<std::size_t>(c.level - 1)].sprite, Format("items/crate_0{0}", c.level));
        EXPECT_EQ(crate->GetContainerMinCharges(c.level), c.charges) << c.level;
        EXPECT_EQ(crate->GetCooldown(c.level), c.cooldown) << c.level;
        // A crate hands out a weapon of its own level.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(crate->GetNextSpawnObject(c.level), ItemLink(weapon, c.level)) << c.level;
        EXPECT_EQ(crate->items[static_cast<std::size_t>(c.level - 1)].weaponData, nullptr);
    }
    EXPECT_EQ(library->GetMergeResult({crate, 1}, {crate, 1}).items, std::vector<ItemLink>{ItemLink(crate, 2)});
    EXPECT_EQ(library->GetMergeResult({crate, 2}, {crate, 2}).items, std::vector<ItemLink>{ItemLink(crate, 3)});
    EXPECT_FALSE(library->GetMergeResult({crate, 3}, {crate, 3}).IsValid());
    // Equal levels are not enough: a pair from two different chains gives no result.
    EXPECT_FALSE(library->GetMergeResult({crate, 1}, {weapon, 1}).IsValid());
}

TEST_F(ShippedCatalogueTest, TheMainSceneHandsOutBothLibraries)
{
    std::ifstream in(CONTENT + "/scenes/main.json");
    const nlohmann::json main = nlohmann::json::parse(in);
    // A default json value is null, so the is_object check below fails when no object in the scene
    // carries a Settings component.
    nlohmann::json settings;
    for (const auto& object : main["objects"])
        for (const auto& component : object["components"])
            if (component["type"] == "Settings") settings = component;
    ASSERT_TRUE(settings.is_object());
    // Only the settings component is carried over, into a scene with a single object, so the rest
    // of the main scene need not load here.
    const nlohmann::json scene = {{"objects", {{{"name", "Game"}, {"components", {settings}}}}}};
    // The local json named scene hides the fixture's member, hence this->scene for the live scene
    // that receives the object.
    SceneLoader::LoadText(*this->scene, scene.dump());
    EXPECT_EQ(Settings::GetReference<ItemLibrary>(), library);
    EXPECT_EQ(Settings::GetReference<WeaponLibrary>(), weapons);
}
