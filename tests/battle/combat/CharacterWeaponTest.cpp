/*
 * Checks which weapon a hero takes up on its first frame, and what a change of weapon does to the
 * shown sprite and to the save. A test may first write a weapon name to the save, then spawns the
 * hero and lets one frame pass. The outcome is read from the hero's active weapon, the slot its
 * sprite attacher shows, the watched log and the save loaded afresh. The name has to be saved
 * before the hero is spawned, or that first frame would not see it.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "battle/combat/CharacterAttack.h"
#include "battle/combat/CharacterWeapon.h"
#include "battle/combat/SpriteAttacher.h"
#include "persistence/SaveBoxLoader.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace {
// W0 shows two-handed as weapon_01; W1 one-handed as weapon_02.
class CharacterWeaponTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        MakeCombatFlow();
    }
    CharacterMaster& Hero()
    {
        CharacterMaster& hero = SpawnHero();
        // The log must listen before the frame that equips the weapon, or the first "add aim 3"
        // would be missed.
        log.Watch(hero);
        Step();
        return hero;
    }
    static void Save(const std::string& aWeaponName)
    {
        // Loads the whole box and changes one field, so the rest of the save is written back as it
        // was.
        SaveBox box = SaveBoxLoader::Load();
        box.lastWeaponName = aWeaponName;
        SaveBoxLoader::Write(box);
    }
    HubLog log;
};
} // namespace

TEST_F(CharacterWeaponTest, AFirstStartWithAnEmptySaveEquipsTheDefaultWeaponAndRemembersIt)
{
    CharacterMaster& hero = Hero();
    EXPECT_EQ(hero.ActiveWeaponData(), library->weapons[0]);
    EXPECT_EQ(log.Count("add aim 3"), 1);
    EXPECT_EQ(SaveBoxLoader::Load().lastWeaponName, "W0");
    const SpriteRenderer* shown = hero.GetComponent<CharacterWeapon>()->spriteAttacher()->AttachedRenderer();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject().GetName(), "TwoHands");
    EXPECT_EQ(shown->sprite, Sprites::Get("weapons/weapon_01"));
    EXPECT_TRUE(shown->gameObject().activeSelf());
}

TEST_F(CharacterWeaponTest, TheSavedWeaponIsEquippedAndAChangeShowsItInItsSlotAndSavesIt)
{
    Save("W1");
    CharacterMaster& hero = Hero();
    EXPECT_EQ(hero.ActiveWeaponData(), library->weapons[1]);
    SpriteAttacher& attacher = *hero.GetComponent<CharacterWeapon>()->spriteAttacher();
    ASSERT_NE(attacher.AttachedRenderer(), nullptr);
    EXPECT_EQ(attacher.AttachedRenderer()->gameObject().GetName(), "OneHand");
    EXPECT_EQ(attacher.AttachedRenderer()->sprite, Sprites::Get("weapons/weapon_02"));

    hero.CallEventChangeWeapon(library->weapons[2]);
    EXPECT_EQ(attacher.AttachedRenderer()->gameObject().GetName(), "TwoHands");
    // Only one slot holds a weapon at a time.
    int shown = 0;
    for (int i = 0; i < attacher.transform().childCount(); ++i) shown += attacher.transform().GetChild(i)->gameObject().activeSelf();
    EXPECT_EQ(shown, 1);
    // One for the saved weapon on the first frame, one for the change.
    EXPECT_EQ(log.Count("add aim 3"), 2);
    EXPECT_EQ(SaveBoxLoader::Load().lastWeaponName, "W2");
}

TEST_F(CharacterWeaponTest, ASavedNameTheLibraryNoLongerHasFallsBackToTheDefaultWeapon)
{
    Save("RetiredWeapon");
    // Capturing starts before the hero's first frame, during which the unknown name is reported.
    LogCapture capture;
    CharacterMaster& hero = Hero();
    EXPECT_EQ(hero.ActiveWeaponData(), library->weapons[0]);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "RetiredWeapon"));
    // The fallback overwrites the stale name as well, so the next start finds W0.
    EXPECT_EQ(SaveBoxLoader::Load().lastWeaponName, "W0");
}
