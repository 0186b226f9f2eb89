/*
 * Checks how a weapon library ranks its weapons and remembers the highest one opened. A weapon's
 * level is its zero-based place in the library's list, and one stored number stands for every
 * weapon up to that level. Load() makes a library of three weapons plus one outside the list, and
 * counts its opening events in `opened`.
 */
#include <gtest/gtest.h>

#include "battle/WeaponLibrary.h"
#include "app/GameTypes.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "support/EngineFixture.h"

namespace {

class WeaponLibraryTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterGameTypes();
    }
    // Kept apart from SetUp(), because a test that restores a saved level has to write it before
    // the library is loaded.
    void Load()
    {
        // "Stray" is loaded as an asset but left out of the Arsenal's list. The listed weapons get
        // the levels 0, 1 and 2.
        AssetRegistry::LoadDocuments({
            {"Sling", R"({"type": "WeaponData", "title": "Sling", "weaponSpriteReference": "weapons/weapon_01"})"},
            {"Bow", R"({"type": "WeaponData", "title": "Bow", "weaponSpriteReference": "weapons/weapon_02"})"},
            {"Musket", R"({"type": "WeaponData", "title": "Musket", "weaponSpriteReference": "weapons/weapon_06"})"},
            {"Stray", R"({"type": "WeaponData", "title": "Stray", "weaponSpriteReference": "weapons/weapon_12"})"},
            {"Arsenal", R"({"type": "WeaponLibrary", "weaponEquipSoundName": "equip", "weapons": ["Sling", "Bow", "Musket"]})"},
        });
        library = AssetRegistry::Find<WeaponLibrary>("Arsenal");
        ASSERT_NE(library, nullptr);
        listening += library->EventWeaponOpened.Connect([this] { ++opened; });
    }
    // Takes the asset name used as the key in Load(), which here equals the title.
    WeaponData* W(const char* aName) { return AssetRegistry::Find<WeaponData>(aName); }

    WeaponLibrary* library = nullptr;
    int opened = 0;
    Subscriptions listening;
};

} // namespace

TEST_F(WeaponLibraryTest, WeaponsAreFoundByExactNameAndLevelledByTheirPlace)
{
    Load();
    EXPECT_EQ(library->GetWeaponData("Bow"), W("Bow"));
    EXPECT_EQ(library->GetWeaponData("bow"), nullptr);
    EXPECT_EQ(library->GetWeaponData("Stray"), nullptr);  // an asset, but not in the list
    EXPECT_EQ(library->GetWeaponLevel(W("Sling")), 0);
    EXPECT_EQ(library->GetWeaponLevel(W("Musket")), 2);
    // A weapon outside the list and a null pointer both give -1, which is below the level of a
    // listed weapon.
    EXPECT_EQ(library->GetWeaponLevel(W("Stray")), -1);
    EXPECT_EQ(library->GetWeaponLevel(nullptr), -1);

    const WeaponData* bow = W("Bow");
    EXPECT_EQ(bow->aimAnimationName, "aim");  // defaults the battle tuning starts from
    EXPECT_EQ(bow->damage, 1);
    EXPECT_FALSE(bow->oneHandWeapon);
    EXPECT_EQ(bow->weaponSpriteReference, "weapons/weapon_02");
}

TEST_F(WeaponLibraryTest, OpeningOnlyEverRaisesTheHighestLevelAndSavesIt)
{
    Load();
    auto& store = Prefs::Store();
    EXPECT_EQ(library->LastWeaponLevel(), 0);  // the first weapon is open from the start
    struct Step {
        const char* weapon;
        bool wasNew;
        int level;
        int events;
    };
    // The rows run in order on one library, so level and events are running totals. Musket lifts
    // the level from 0 to 2 with a single event; Bow at level 1 is then no longer new and changes
    // nothing.
    const Step steps[] = {
        {"Sling", false, 0, 0},  {"Musket", true, 2, 1},  // skipping a level opens everything below it
        {"Bow", false, 2, 1},    {"Musket", false, 2, 1}, {"Stray", false, 2, 1}, {nullptr, false, 2, 1},
    };
    for (const Step& s : steps) {
        const WeaponData* w = s.weapon ? W(s.weapon) : nullptr;
        // Asked before OpenWeapon(), because opening a weapon ends its being new.
        EXPECT_EQ(library->IsNewWeapon(w), s.wasNew) << (s.weapon ? s.weapon : "null");
        library->OpenWeapon(w);
        EXPECT_EQ(library->LastWeaponLevel(), s.level) << (s.weapon ? s.weapon : "null");
        EXPECT_EQ(opened, s.events) << (s.weapon ? s.weapon : "null");
    }
    // The key is the library's asset name plus a suffix. The default of -1 tells a value that was
    // not written from a stored 0.
    EXPECT_EQ(store.GetInt("Arsenal_LastWeaponLevel", -1), 2);
}

TEST_F(WeaponLibraryTest, TheSavedLevelComesBackWithinTheList)
{
    struct Case {
        int saved;
        int loaded;
        bool warned;
    };
    // With three weapons the valid range is 0 to 2. A saved 99 becomes 2 and -4 becomes 0, both
    // with a warning.
    const Case cases[] = {{1, 1, false}, {2, 2, false}, {99, 2, true}, {-4, 0, true}};
    for (const Case& c : cases) {
        // Each case starts from a new context, so the library is made afresh and reads the level
        // again. The number has to be stored before Load().
        Context::Reset();
        RegisterGameTypes();
        Prefs::Store().SetInt("Arsenal_LastWeaponLevel", c.saved);
        LogCapture log;
        Load();
        EXPECT_EQ(library->LastWeaponLevel(), c.loaded) << c.saved;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0) << c.saved;
        // Musket has level 2, so it counts as new exactly when the restored level is below that.
        EXPECT_EQ(library->IsNewWeapon(W("Musket")), c.loaded < 2) << c.saved;
    }
}
