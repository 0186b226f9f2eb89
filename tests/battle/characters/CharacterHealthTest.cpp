/*
 * Checks how health and its bar answer to weapons, levels, damage, healing, death, resurrection
 * and a won stage. The tests act through the character's hub or the battle master and then read
 * the health component, mostly without stepping a frame in between. Hero tests step one frame
 * first, because the hero takes its level then; slimes are given a level by hand.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "battle/characters/CharacterHealth.h"
#include "platform/ui/Image.h"

namespace {
class CharacterHealthTest : public CharacterTest {
protected:
    static float Fill(const CharacterHealth& aHealth) { return aHealth.progressBar->fillAmount; }
    // The bar's parent object is what gets hidden, so its own flag is read rather than the flag of
    // the fill image.
    static bool BarShown(const CharacterHealth& aHealth) { return aHealth.progressBar->gameObject().parent()->activeSelf(); }
};
} // namespace

TEST_F(CharacterHealthTest, TheHerosMaximumFollowsTheHighestOpenedWeaponAndOnlyAFullHeroFillsUp)
{
    MakeHeroData();
    WeaponLibrary& weapons = MakeLibrary(6);
    weapons.OpenWeapon(weapons.weapons[3]);
    MakeFlow();
    CharacterMaster& hero = SpawnHero();
    Step(1);
    auto* health = hero.GetComponent<CharacterHealth>();
    EXPECT_EQ(health->MaxHealth(), 115);  // 100 + 5 × 3
    EXPECT_EQ(health->Health(), 115);

    weapons.OpenWeapon(weapons.weapons[4]);
    EXPECT_EQ(health->MaxHealth(), 120);
    EXPECT_EQ(health->Health(), 120);

    // 120 − 40 leaves 80. The next weapon lifts the maximum to 125, but a wounded hero keeps its
    // 80, so the bar shows 0.64.
    hero.CallEventDamage(40);
    weapons.OpenWeapon(weapons.weapons[5]);
    EXPECT_EQ(health->MaxHealth(), 125);
    EXPECT_EQ(health->Health(), 80);
    EXPECT_FLOAT_EQ(Fill(*health), 80.0f / 125.0f);
}

TEST_F(CharacterHealthTest, AnEnemysLevelSetsBothItsHealthAndItsMaximum)
{
    MakeSlimeData();
    MakeFlow();
    CharacterMaster& slime = SpawnSlime();
    slime.CallEventSetLevel(3);
    auto* health = slime.GetComponent<CharacterHealth>();
    EXPECT_EQ(health->MaxHealth(), 25);  // 20 × 1.12² rounded
    EXPECT_EQ(health->Health(), 25);
    EXPECT_FLOAT_EQ(Fill(*health), 1.0f);
}

TEST_F(CharacterHealthTest, DamageEqualToTheHealthLeftKillsAndAHitOnTheBodyDiesAgainButDyingRunsOnce)
{
    MakeSlimeData();
    MakeFlow();
    CharacterMaster& slime = SpawnSlime();
    slime.CallEventSetLevel(1);
    HubLog log;
    log.Watch(slime);
    auto* health = slime.GetComponent<CharacterHealth>();

    // 20 − 15 leaves 5, a quarter of the bar. The next blow of exactly 5 checks the boundary:
    // reaching zero is already death.
    slime.CallEventDamage(15);
    EXPECT_FLOAT_EQ(Fill(*health), 0.25f);
    EXPECT_FALSE(slime.IsDead());
    slime.CallEventDamage(5);
    EXPECT_EQ(health->Health(), 0);
    EXPECT_TRUE(slime.IsDead());
    EXPECT_FALSE(BarShown(*health));

    // The hub raises its die event again for a hit on the body, hence two "die" lines, while the
    // reactions to dying stay at one each.
    slime.CallEventDamage(7);
    EXPECT_EQ(health->Health(), 0);
    EXPECT_EQ(log.Count("die"), 2);
    EXPECT_EQ(log.Count("stop attack"), 1);
    EXPECT_EQ(log.Count("play death once"), 1);
}

TEST_F(CharacterHealthTest, HealingStopsAtTheMaximum)
{
    MakeSlimeData();
    MakeFlow();
    CharacterMaster& slime = SpawnSlime();
    slime.CallEventSetLevel(1);
    auto* health = slime.GetComponent<CharacterHealth>();
    // 20 − 12 is 8, and healing 5 gives 13. The heal of 1000 is then cut off at 20.
    slime.CallEventDamage(12);
    slime.CallEventHeal(5);
    EXPECT_EQ(health->Health(), 13);
    slime.CallEventHeal(1000);
    EXPECT_EQ(health->Health(), 20);
    EXPECT_FLOAT_EQ(Fill(*health), 1.0f);
}

TEST_F(CharacterHealthTest, ResurrectionBringsTheHeroBackFullStandingAndShooting)
{
    MakeHeroData();
    WeaponLibrary& weapons = MakeLibrary(4);
    // The weapon at index 2 makes the maximum 100 + 5 × 2 = 110, the value expected after the
    // resurrection.
    weapons.OpenWeapon(weapons.weapons[2]);
    MakeFlow();
    CharacterMaster& hero = SpawnHero();
    Step(1);
    auto* health = hero.GetComponent<CharacterHealth>();
    hero.CallEventDamage(500);
    ASSERT_TRUE(hero.IsDead());

    // Watching starts after the death, so the log holds only what the resurrection causes.
    HubLog log;
    log.Watch(hero);
    hero.CallEventResurrect();
    // The health reacts before this later subscriber hears the resurrection itself; shooting takes up the
    // weapon's aim again.
    EXPECT_EQ(log.Joined(), "play idle loop, add aim 3, start attack, resurrect");
    EXPECT_FALSE(hero.IsDead());
    EXPECT_EQ(health->Health(), 110);
    EXPECT_EQ(health->MaxHealth(), 110);
    EXPECT_TRUE(BarShown(*health));
    EXPECT_FLOAT_EQ(Fill(*health), 1.0f);
}

TEST_F(CharacterHealthTest, AWonStageHealsToFull)
{
    MakeHeroData();
    // No library is made here, so the hero's maximum is its base health of 100.
    MakeFlow();
    CharacterMaster& hero = SpawnHero();
    Step(1);
    hero.CallEventDamage(30);
    battleMaster->CallEventStageCompleted();
    EXPECT_EQ(hero.GetComponent<CharacterHealth>()->Health(), 100);
}

TEST_F(CharacterHealthTest, ADisabledHealthNoLongerListens)
{
    MakeSlimeData();
    MakeFlow();
    CharacterMaster& slime = SpawnSlime();
    slime.CallEventSetLevel(1);
    auto* health = slime.GetComponent<CharacterHealth>();
    health->SetEnabled(false);
    // 50 is more than the slime's 20, so it would die if the component still heard the damage. The
    // hub alone does not mark it dead.
    slime.CallEventDamage(50);
    battleMaster->CallEventStageCompleted();
    EXPECT_EQ(health->Health(), 20);
    EXPECT_FALSE(slime.IsDead());
}
