// Content that types check but the game cannot live with, made from the shipped content one change at a time:
// every case stops the load with its file and JSON path, and the checker lists every error of a content
// folder at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameTypes.h"
#include "platform/Context.h"
#include "platform/DataAsset.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {
// One edit to a JSON document. The path starts at the folder given to Apply, so "data/Heal.json"
// style names need that folder to be the parent of data.
struct Change {
    std::string file;     // under the content folder
    std::string pointer;  // JSON pointer of the value to replace
    nlohmann::json value;
};

// Parses the document, replaces the value at the pointer and writes the whole document back. A
// pointer ending in "/-" names the place after the last array element, so it appends instead of
// replacing.
void Apply(const fs::path& aContent, const Change& aChange)
{
    const fs::path file = aContent / aChange.file;
    nlohmann::json doc;
    {
        // The block closes the input before the same path is opened for truncation below.
        std::ifstream in(file);
        doc = nlohmann::json::parse(in);
    }
    doc[nlohmann::json::json_pointer(aChange.pointer)] = aChange.value;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // anything loads it.
    std::ofstream(file, std::ios::trunc) << doc.dump(2);
}

class ContentRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Context::Reset();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("fb-rules-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Only clears leftovers. The folder itself is not created here, so a test that does not go
        // through LoadErrors has to create it.
        fs::remove_all(root);
    }
    void TearDown() override
    {
        Context::Reset();
        fs::remove_all(root);
    }
    // The shipped content with the changes made; returns the errors of loading its data.
    std::vector<std::string> LoadErrors(const std::vector<Change>& aChanges)
    {
        // Starts over on each call, with a reset context and a fresh copy of the data, so one test
        // can load many variants and no change carries over to the next.
        Context::Reset();
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(FB_SOURCE_DIR "/content/data", root / "data", fs::copy_options::recursive);
        for (const Change& c : aChanges) Apply(root, c);
        // Preferences live in memory here, so a load cannot read or alter stored ones.
        Prefs::Use(std::make_unique<MemoryPrefsStore>());
        // The types have to be known before the directory is loaded, because loading creates
        // assets of them.
        RegisterGameTypes();
        try {
            AssetRegistry::LoadDirectory((root / "data").string());
        } catch (const ContentError& e) {
            // One exception carries the whole list of errors. Any other exception is not caught
            // and fails the test.
            return e.messages();
        }
        // An empty list means that the load succeeded.
        return {};
    }
    fs::path root;
};

// Compares only the end of each error, since what stands before the file name may vary with the
// temporary folder.
bool Has(const std::vector<std::string>& aErrors, const std::string& aEnding)
{
    // The size check comes first because the subtraction is unsigned: with an error shorter than
    // the ending it would wrap to a huge position, and compare would throw.
    for (const std::string& e : aErrors)
        if (e.size() >= aEnding.size() && e.compare(e.size() - aEnding.size(), aEnding.size(), aEnding) == 0) return true;
    return false;
}

// For failure output and for the clean-load test; the placeholder makes an empty list visible in
// both.
std::string JoinedErrors(const std::vector<std::string>& aErrors)
{
    std::string all;
    for (const std::string& e : aErrors) all += e + "\n";
    return all.empty() ? "(no error)" : all;
}
} // namespace

// The baseline for the cases below: as the unchanged data loads without errors, what they find
// comes from their own change.
TEST_F(ContentRulesTest, TheShippedContentLoadsCleanly) { EXPECT_EQ(JoinedErrors(LoadErrors({})), "(no error)"); }

// One change can raise several errors, so a case asks only that the expected one is among them.
// Emptying the weapon chain is listed three times for that reason: the settings that start with
// it, the chain itself and the crate that spawns it each report the problem in their own place.
TEST_F(ContentRulesTest, ValuesTheGameCannotLiveWithStopTheLoadWithTheirPlace)
{
    struct Case {
        const char* what;
        std::vector<Change> changes;
        std::string error;  // how one of the errors ends: "file: /path: message"
    };
    // The limits are inclusive: 0 is refused for an interval that must be at least 1, and 101 for
    // a percentage that may reach 100. A braced single string such as {"crate"} becomes a JSON
    // array with one element. The two-chain cycle needs two changes, since each chain must name
    // the other before the path crate -> weapon_shop -> crate closes.
    const Case cases[] = {
        {"income paid every −10 s", {{"data/GameSettings.json", "/mpsInterval", -10}},
         "GameSettings.json: /mpsInterval: -10 is out of range: must be at least 1"},
        {"income paid every frame", {{"data/GameSettings.json", "/mpsInterval", 0}},
         "GameSettings.json: /mpsInterval: 0 is out of range: must be at least 1"},
        {"selling for −300 %", {{"data/GameSettings.json", "/itemSellPricePercent", -300}},
         "GameSettings.json: /itemSellPricePercent: -300 is out of range: must be from 0 to 100"},
        {"selling for more than the item cost", {{"data/GameSettings.json", "/itemSellPricePercent", 150}},
         "GameSettings.json: /itemSellPricePercent: 150 is out of range: must be from 0 to 100"},
        {"a chest cooldown below zero", {{"data/GameSettings.json", "/chestCooldown", -2}},
         "GameSettings.json: /chestCooldown: -2 is out of range: must be at least 0"},
        {"a purchase that pays the player", {{"data/items/weapon.json", "/items/0/generatePrice", -100}},
         "weapon.json: /items/0/generatePrice: -100 is out of range: must be at least 0"},
        {"a consumable sold below nothing", {{"data/consumables/Heal.json", "/price", -400}},
         "Heal.json: /price: -400 is out of range: must be at least 0"},
        {"a consumable cooldown below zero", {{"data/consumables/MissileStrike.json", "/cooldown", -1}},
         "MissileStrike.json: /cooldown: -1 is out of range: must be at least 0"},
        {"a crate recharge below zero", {{"data/items/crate.json", "/initialCooldown", -300}},
         "crate.json: /initialCooldown: -300 is out of range: must be at least 0"},
        {"a spawn chance over 100 %", {{"data/casters/CrateChainChance.json", "/chances/0", 150}},
         "CrateChainChance.json: /chances/0: 150 is out of range: must be from 0 to 100"},
        {"a chest drop chance over 100 %", {{"data/battle/characters/EnemyGoblin.json", "/chestDropChance", 101}},
         "EnemyGoblin.json: /chestDropChance: 101 is out of range: must be from 0 to 100"},
        {"an enemy that pays a negative reward", {{"data/battle/characters/EnemyGoblin.json", "/baseRewardAmount", -10}},
         "EnemyGoblin.json: /baseRewardAmount: -10 is out of range: must be at least 0"},
        {"an empty main chain", {{"data/items/weapon.json", "/items", nlohmann::json::array()}},
         "GameSettings.json: /firstChainId: the chain \"weapon\" has no levels"},
        {"an empty main chain, seen from its own file", {{"data/items/weapon.json", "/items", nlohmann::json::array()}},
         "weapon.json: /items: a chain needs at least one level, unless it spawns other chains"},
        {"a crate spawning a chain without levels", {{"data/items/weapon.json", "/items", nlohmann::json::array()}},
         "crate.json: /spawnChains/0: the chain \"weapon\" has no levels to spawn"},
        {"two chains with one id", {{"data/items/crate.json", "/id", "weapon"}},
         "ItemLibrary.json: /chains/1: the chain id \"weapon\" of crate is already the id of weapon (/chains/0)"},
        {"a crate that spawns crates", {{"data/items/crate.json", "/spawnChains", {"crate"}}},
         "crate.json: /spawnChains: spawning leads back to this chain (crate -> crate)"},
        {"a cycle through two chains",
         {{"data/items/crate.json", "/spawnChains", {"weapon_shop"}}, {"data/items/weapon_shop.json", "/spawnChains", {"crate"}}},
         "crate.json: /spawnChains: spawning leads back to this chain (crate -> weapon_shop -> crate)"},
        {"two consumables with one id", {{"data/consumables/MissileStrike.json", "/id", "heal"}},
         "ConsumableLibrary.json: /consumables/1: the id \"heal\" is already the id of /consumables/0"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = LoadErrors(c.changes);
        EXPECT_TRUE(Has(errors, c.error)) << c.what << ", expected an error ending in:\n  " << c.error << "\ngot:\n" << JoinedErrors(errors);
    }
}

// Runs the separate checker program on a folder with four faults, three values out of range and
// one scene nested too deeply, and expects them together in a single run.
TEST_F(ContentRulesTest, TheCheckerListsEveryErrorOfAFolderWithItsPlace)
{
    fs::create_directories(root);
    // The whole content folder is copied, unlike in LoadErrors, because the checker also reads the
    // scenes.
    fs::copy(FB_SOURCE_DIR "/content", root / "content", fs::copy_options::recursive);
    Apply(root / "content", {"data/GameSettings.json", "/mpsInterval", -10});
    Apply(root / "content", {"data/items/weapon.json", "/items/1/generatePrice", -5});
    Apply(root / "content", {"data/consumables/Heal.json", "/price", -1});
    // And a scene whose objects nest deeper than the game allows.
    nlohmann::json deep = {{"name", "Deep"}};
    // Each pass wraps the object so far as the only child of a new one. Eighty passes around the
    // first object give 81 levels, well over the limit of 64.
    for (int i = 0; i < 80; ++i) deep = {{"name", "Deep"}, {"children", {deep}}};
    // Appends the nested object, so its index depends on how many objects the shipped scene has.
    // The expected text below is therefore split into the part before the index and the message.
    Apply(root / "content", {"scenes/main.json", "/objects/-", deep});

    // Starts at a value that cannot be mistaken for the expected exit code 1.
    int code = -1;
    const std::string out = RunCommand(FB_BINARY_DIR "/forgebound-content-check '" + (root / "content").string() + "'", code);
    EXPECT_EQ(code, 1) << out;
    for (const char* error : {"GameSettings.json: /mpsInterval: -10 is out of range: must be at least 1",
                              "weapon.json: /items/1/generatePrice: -5 is out of range: must be at least 0",
                              "Heal.json: /price: -1 is out of range: must be at least 0",
                              "main.json: /objects/", "objects are nested more than 64 levels deep"})
        EXPECT_NE(out.find(error), std::string::npos) << error << " missing from:\n" << out;
    // The exact total shows that the deep nesting counts as one error, not one for each level
    // beyond the limit, and that nothing else was reported.
    EXPECT_NE(out.find("content-check: 4 errors"), std::string::npos) << out;
}

// Every text is a key of the string table, and every key has a text in every language.
TEST_F(ContentRulesTest, TheCheckerFailsOnAKeyTheStringTableLacksOrATextMissingInALanguage)
{
    fs::create_directories(root);
    fs::copy(FB_SOURCE_DIR "/content", root / "content", fs::copy_options::recursive);
    const fs::path table = root / "content" / "text" / "strings.json";
    nlohmann::json strings;
    {
        std::ifstream in(table);
        strings = nlohmann::json::parse(in);
    }
    // "shop.title" is one key containing a dot, not a path through nested objects. Only its
    // Russian text goes, so the key still exists and the error has to name the language.
    strings["strings"]["shop.title"].erase("ru");
    std::ofstream(table, std::ios::trunc) << strings.dump(2);
    // This and the next change fail in different ways. "weapon_03.name" has the form of a key but
    // no entry in the table, whereas "Arsenal" is plain text and not a key at all, so each expects
    // its own message.
    Apply(root / "content", {"data/weapons/WeaponData_03.json", "/title", "weapon_03.name"});
    Apply(root / "content", {"views/ArsenalView.json", "/title", "Arsenal"});

    int code = -1;
    const std::string out = RunCommand(FB_BINARY_DIR "/forgebound-content-check '" + (root / "content").string() + "'", code);
    EXPECT_EQ(code, 1) << out;
    // The total is not checked here, only the exit code and the presence of the three messages.
    for (const char* error : {"strings.json: /strings/shop.title: no text in \"ru\"",
                              "WeaponData_03.json: /title: the key \"weapon_03.name\" is not in text/strings.json",
                              "ArsenalView.json: /title: \"Arsenal\" is not a string-table key"})
        EXPECT_NE(out.find(error), std::string::npos) << error << " missing from:\n" << out;
}
